#pragma once

#include "RecordingReportCanvas.h"
#include "platform/ReportLayout.h"
#include "support/PdfWords.h"

#include <QStringList>

// What is wrong with the texts of a laid-out report: a text whose place is not as wide as the text
// measures in its font, or two texts of one page whose places overlap (each pair named once).
inline QStringList reportTextFaults(const RecordingReportCanvas& canvas)
{
    QStringList faults;
    for (const RecordingReportCanvas::Page& page : canvas.pages()) {
        QList<ReportItem> texts;
        for (const ReportItem& item : page.items) {
            if (item.kind != ReportItem::Text || item.text.isEmpty())
                continue;
            const double width = reportTextWidth(item.font, item.text);
            if (qAbs(item.textTwips.width() - width) > 1.0)
                faults << QStringLiteral("%1 is %2 twips wide, placed in %3").arg(item.name).arg(width).arg(item.textTwips.width());
            texts.append(item);
        }
        for (qsizetype a = 0; a < texts.size(); ++a) {
            for (qsizetype b = a + 1; b < texts.size(); ++b) {
                // A twip of measuring tolerance at each side.
                if (texts[a].textTwips.adjusted(1, 1, -1, -1).intersects(texts[b].textTwips))
                    faults << QStringLiteral("page %1: %2 \"%3\" overlaps %4 \"%5\"")
                                  .arg(page.number)
                                  .arg(texts[a].name, texts[a].text, texts[b].name, texts[b].text);
            }
        }
    }
    return faults;
}

// Words of a PDF whose boxes overlap on their page (pdftotext's boxes, less a quarter point).
inline QStringList overlappingPdfWords(const QList<PdfWord>& words)
{
    QStringList faults;
    for (qsizetype a = 0; a < words.size(); ++a) {
        for (qsizetype b = a + 1; b < words.size(); ++b) {
            const PdfWord& p = words[a];
            const PdfWord& q = words[b];
            if (p.page == q.page && p.xMin + 0.25 < q.xMax && q.xMin + 0.25 < p.xMax && p.yMin + 0.25 < q.yMax
                && q.yMin + 0.25 < p.yMax)
                faults << p.text + QStringLiteral(" / ") + q.text;
        }
    }
    return faults;
}
