#pragma once

#include "RecordingReportCanvas.h"

#include <QString>

// A laid-out report's texts as a person reads its columns: a figure belongs to the heading it
// stands under, or to the caption beside it on its line. Edges and tops within a point and a half
// count as one.
inline constexpr double ReportReadingTolerance = 30; // twips

// A text that reads as a number ("1,234", "-5", "0"); the empty text is none.
inline bool isReportFigure(const QString& text)
{
    bool number = false;
    QString(text).remove(QLatin1Char(',')).toDouble(&number);
    return number;
}

inline double reportFigureValue(const QString& text)
{
    return QString(text).remove(QLatin1Char(',')).toDouble();
}

// The page-header heading a text stands under: the heading over the text's aligned edge (its right
// edge when right-aligned, else its left edge); "" for none.
inline QString headingOver(const RecordingReportCanvas::Page& page, const ReportItem& text)
{
    const double edge = text.alignment & Qt::AlignRight ? text.textTwips.right() : text.textTwips.left();
    for (const ReportItem& heading : page.items) {
        if (heading.band != ReportBand::PageHeader || heading.kind != ReportItem::Text || heading.text.isEmpty())
            continue;
        if (edge >= heading.textTwips.left() - ReportReadingTolerance && edge <= heading.textTwips.right() + ReportReadingTolerance)
            return heading.text;
    }
    return {};
}

// The caption a text stands beside: the nearest text of its band left of it on its own line (the
// same top) that is no figure; "" for none.
inline QString captionBeside(const RecordingReportCanvas::Page& page, const ReportItem& text)
{
    const ReportItem* caption = nullptr;
    for (const ReportItem& other : page.items) {
        if (other.band != text.band || other.kind != ReportItem::Text || other.text.isEmpty()
            || isReportFigure(other.text) || qAbs(other.textTwips.top() - text.textTwips.top()) > ReportReadingTolerance
            || other.textTwips.right() > text.textTwips.left())
            continue;
        if (!caption || other.textTwips.right() > caption->textTwips.right())
            caption = &other;
    }
    return caption ? caption->text : QString();
}
