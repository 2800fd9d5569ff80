#pragma once

#include "platform/PageSurface.h"

#include <QFont>
#include <QFontMetricsF>

// The fonts of the page surface, measured in twips (a QFont whose pixel is one twip, so that
// 1 point = 20 units). Every back end measures and draws with these, so the recorder and the
// real devices place text alike. The metrics of the last font asked for are kept, since a layout
// prints many lines in one font.
class PageFontMetrics
{
public:
    static QFont font(const PageSurface::FontSetting& setting);
    static double lineHeight(const PageSurface::FontSetting& setting);
    static double ascent(const PageSurface::FontSetting& setting);
    static double characterWidth(const PageSurface::FontSetting& setting);
    static double textWidth(const PageSurface::FontSetting& setting, const QString& text);

private:
    static const QFontMetricsF& metrics(const PageSurface::FontSetting& setting);
};
