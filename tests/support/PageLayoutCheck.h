#pragma once

#include "platform/PageFontMetrics.h"
#include "platform/PageSurface.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QStringList>

#include <optional>
#include <utility>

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

// The smallest size a text reads in on paper: a 6-point capital stands about 1.5 mm tall.
inline constexpr double SmallestReadablePoints = 6.0;

// Where a text's capitals stand, in twips: from its baseline up by the height of a capital.
inline std::pair<double, double> pageTextCapitalBand(const PageSurface::PageItem& text)
{
    const double baseline = text.boxTwips.y() + PageFontMetrics::ascent(text.font);
    return {baseline - QFontMetricsF(PageFontMetrics::font(text.font)).capHeight(), baseline};
}

// Whether two texts stand on one line: their capitals share more than half the height of the
// smaller ones. A value drawn smaller stands on its line's baseline and so counts; the rows
// above and below, however close, do not.
inline bool pageTextsShareLine(const PageSurface::PageItem& a, const PageSurface::PageItem& b)
{
    const auto [aTop, aBase] = pageTextCapitalBand(a);
    const auto [bTop, bBase] = pageTextCapitalBand(b);
    const double common = qMin(aBase, bBase) - qMax(aTop, bTop);
    return common > qMin(aBase - aTop, bBase - bTop) / 2;
}

// How far short of a blank's room two neighbours of one line stand, if they do: the white between
// `left`'s last letter and `right`'s first must be at least as wide as a blank of the smaller of
// their fonts, as if the blank were typed between them, so that two texts never read as one word.
// As in writing, a colon stands against its caption and its value ("IDPEL :5321..."), and the
// currency against its amount ("Rp.99,999").
inline std::optional<double> pageTextsBlankShort(const PageSurface::PageItem& left, const PageSurface::PageItem& right)
{
    const QString before = left.text.trimmed();
    const QString after = right.text.trimmed();
    if (before.endsWith(QLatin1Char(':')) || after.startsWith(QLatin1Char(':')))
        return std::nullopt;
    if ((before.endsWith(QLatin1String("Rp.")) || before.endsWith(QLatin1String("Rp"))) && after.front().isDigit())
        return std::nullopt;
    const double white = pageTextInkTwips(right).x() - pageTextInkTwips(left).right();
    const double blank = PageFontMetrics::characterWidth(left.font.size <= right.font.size ? left.font : right.font);
    if (white >= blank - TouchToleranceMm * PageSurface::TwipsPerMillimetre)
        return std::nullopt;
    return white;
}

// Each text of a page with the text that follows it on its line, the nearest to its right.
inline QList<std::pair<const PageSurface::PageItem*, const PageSurface::PageItem*>>
pageLineNeighbours(const PageSurface::PageContent& page)
{
    QList<const PageSurface::PageItem*> texts;
    for (const PageSurface::PageItem& item : page.items) {
        if (item.kind == PageSurface::PageItem::Text && !PageSurface::inkBoxTwips(item).isEmpty())
            texts.append(&item);
    }
    QList<std::pair<const PageSurface::PageItem*, const PageSurface::PageItem*>> pairs;
    for (const PageSurface::PageItem* left : std::as_const(texts)) {
        const double from = PageSurface::inkBoxTwips(*left).x();
        const PageSurface::PageItem* next = nullptr;
        for (const PageSurface::PageItem* other : std::as_const(texts)) {
            const double x = PageSurface::inkBoxTwips(*other).x();
            if (other == left || x <= from || !pageTextsShareLine(*left, *other))
                continue;
            if (!next || x < PageSurface::inkBoxTwips(*next).x())
                next = other;
        }
        if (next)
            pairs.append(std::make_pair(left, next));
    }
    return pairs;
}

// What is wrong with one page: two texts, or a text and a picture, whose drawn boxes cross; two
// texts of one line without a blank's room between them; a text drawn smaller than reads; a text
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
        if (!picture && item.font.size < SmallestReadablePoints)
            faults << QStringLiteral("%1 at (%2, %3) mm is drawn at %4 pt")
                          .arg(name(item))
                          .arg(box.x() / mm, 0, 'f', 1)
                          .arg(box.y() / mm, 0, 'f', 1)
                          .arg(item.font.size);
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
    for (const auto& [left, right] : pageLineNeighbours(page)) {
        if (const std::optional<double> gap = pageTextsBlankShort(*left, *right))
            faults << QStringLiteral("%1 at (%2, %3) mm and %4 at (%5, %6) mm have %7 mm of white between them, less than a blank")
                          .arg(name(*left))
                          .arg(left->boxTwips.x() / mm, 0, 'f', 1)
                          .arg(left->boxTwips.y() / mm, 0, 'f', 1)
                          .arg(name(*right))
                          .arg(right->boxTwips.x() / mm, 0, 'f', 1)
                          .arg(right->boxTwips.y() / mm, 0, 'f', 1)
                          .arg(*gap / mm, 0, 'f', 2);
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
