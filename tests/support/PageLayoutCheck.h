#pragma once

#include "platform/PageFontMetrics.h"
#include "platform/PageSurface.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QStringList>

// Whether a laid-out page of the page surface reads whole: its texts measured with the fonts the
// surface draws them in, its pictures at the size they were fitted to.

// The narrowest logo that still reads on paper, in millimetres: the name in the receipts' logos
// then stands about 1.9 mm tall, as tall as the capitals of the receipts' 8-point lines.
inline constexpr double ReadableLogoWidthMm = 10.0;

// How far two drawings may meet without crossing, in millimetres: less than a printer's dot
// spreads. Rows of 10 points set 3 mm apart (the receipts' positions) bring a descender within
// that of the capitals below; a heading's letters and a mark under them come closer.
inline constexpr double TouchToleranceMm = 0.12;

// Where a text's glyphs stand on the page, in twips, one box per character: its ink, not its
// character cells, so that lines set closer than their font's full height do not count as
// crossing while letters that meet do.
inline QList<QRectF> pageTextGlyphsTwips(const PageSurface::PageItem& text)
{
    QList<QRectF> glyphs;
    const QFontMetricsF metrics(PageFontMetrics::font(text.font));
    const double baseline = text.boxTwips.y() + PageFontMetrics::ascent(text.font);
    double x = text.boxTwips.x();
    for (const QChar c : text.text) {
        const QRectF ink = metrics.tightBoundingRect(QString(c));
        if (!ink.isEmpty())
            glyphs.append(ink.translated(x, baseline));
        x += metrics.horizontalAdvance(c);
    }
    return glyphs;
}

// The box around all glyphs of a text.
inline QRectF pageTextInkTwips(const PageSurface::PageItem& text)
{
    QRectF ink;
    for (const QRectF& glyph : pageTextGlyphsTwips(text))
        ink = ink.isNull() ? glyph : ink.united(glyph);
    return ink;
}

// What is wrong with one page: two texts, or a text and a picture, whose drawn boxes cross; a text
// or picture past the printable area of the paper the page prints on (`marginsTwips` around it);
// a picture drawn narrower than a readable logo. Each fault names the page's texts involved.
inline QStringList pageLayoutFaults(const PageSurface::PageContent& page,
                                    const QMarginsF& marginsTwips = QMarginsF(360, 360, 360, 360))
{
    constexpr double mm = PageSurface::TwipsPerMillimetre;
    const auto cross = [](const QRectF& a, const QRectF& b) {
        const QRectF common = a.intersected(b);
        return common.width() > TouchToleranceMm * mm && common.height() > TouchToleranceMm * mm;
    };
    const auto name = [](const PageSurface::PageItem& item) {
        return item.kind == PageSurface::PageItem::Picture ? QStringLiteral("logo %1").arg(item.name)
                                                           : QStringLiteral("\"%1\"").arg(item.text);
    };
    const QSizeF paper = page.layout.fullRect(QPageLayout::Point).size() * 20.0;
    const QRectF printable(0, 0, paper.width() - marginsTwips.left() - marginsTwips.right(),
                           paper.height() - marginsTwips.top() - marginsTwips.bottom());

    struct Drawn
    {
        const PageSurface::PageItem* item;
        QRectF box;
        QList<QRectF> parts; // a text's glyphs, a picture's box
    };
    const auto partsCross = [&](const Drawn& a, const Drawn& b) {
        if (!cross(a.box, b.box))
            return false;
        for (const QRectF& p : a.parts) {
            for (const QRectF& q : b.parts) {
                if (cross(p, q))
                    return true;
            }
        }
        return false;
    };
    QList<Drawn> drawn;
    QStringList faults;
    for (const PageSurface::PageItem& item : page.items) {
        const bool picture = item.kind == PageSurface::PageItem::Picture;
        const QList<QRectF> parts = picture ? QList<QRectF>{item.boxTwips} : pageTextGlyphsTwips(item);
        QRectF box;
        for (const QRectF& part : parts)
            box = box.isNull() ? part : box.united(part);
        if (box.isEmpty() && !picture)
            continue;
        if (picture && box.width() < ReadableLogoWidthMm * mm)
            faults << QStringLiteral("%1 at (%2, %3) mm is drawn %4 mm wide")
                          .arg(name(item))
                          .arg(item.boxTwips.x() / mm, 0, 'f', 1)
                          .arg(item.boxTwips.y() / mm, 0, 'f', 1)
                          .arg(box.width() / mm, 0, 'f', 1);
        if (!printable.adjusted(-1, -1, 1, 1).contains(box))
            faults << QStringLiteral("%1 at (%2, %3) mm runs past the paper's edge")
                          .arg(name(item))
                          .arg(box.x() / mm, 0, 'f', 1)
                          .arg(box.y() / mm, 0, 'f', 1);
        const Drawn current{&item, box, parts};
        for (const Drawn& before : std::as_const(drawn)) {
            if (partsCross(before, current))
                faults << QStringLiteral("%1 at (%2, %3) mm crosses %4 at (%5, %6) mm by %7 mm")
                              .arg(name(*before.item))
                              .arg(before.box.x() / mm, 0, 'f', 1)
                              .arg(before.box.y() / mm, 0, 'f', 1)
                              .arg(name(item))
                              .arg(box.x() / mm, 0, 'f', 1)
                              .arg(box.y() / mm, 0, 'f', 1)
                              .arg(qMin(before.box.intersected(box).width(), before.box.intersected(box).height()) / mm, 0, 'f', 2);
        }
        drawn.append(current);
    }
    return faults;
}

// The same for every page of a document, each fault led by its page's number.
inline QStringList pageLayoutFaults(const QList<PageSurface::PageContent>& pages)
{
    QStringList faults;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        for (const QString& fault : pageLayoutFaults(pages.at(i)))
            faults << QStringLiteral("page %1: %2").arg(i + 1).arg(fault);
    }
    return faults;
}
