/*
 * Builds QFonts from font settings and answers measurements from a one-entry cache. Each
 * measurement asks `metrics`, which rebuilds the cache when the setting differs from the last one.
 */
#include "platform/PageFontMetrics.h"

#include <optional>

QFont PageFontMetrics::font(const PageSurface::FontSetting& setting)
{
    // Ten points become 200 pixels and 10.25 become 205; the floor of 1 keeps out a pixel size of
    // zero, which Qt refuses.
    QFont font(setting.name);
    // One pixel of this font is one twip; quarter points stay exact.
    font.setPixelSize(qMax(1, qRound(setting.size * 20.0)));
    font.setBold(setting.bold);
    if (setting.stretch != 100)
        font.setStretch(setting.stretch);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleHint(QFont::TypeWriter);
    font.setKerning(false);
    return font;
}

// The reference is to the cache itself: asking for another setting replaces its object, so read
// the values first.
const QFontMetricsF& PageFontMetrics::metrics(const PageSurface::FontSetting& setting)
{
    static PageSurface::FontSetting lastSetting;
    static std::optional<QFontMetricsF> lastMetrics;
    if (!lastMetrics || !(lastSetting == setting)) {
        lastMetrics.emplace(font(setting));
        lastSetting = setting;
    }
    return *lastMetrics;
}

double PageFontMetrics::lineHeight(const PageSurface::FontSetting& setting)
{
    const QFontMetricsF& m = metrics(setting);
    return m.ascent() + m.descent();
}

double PageFontMetrics::ascent(const PageSurface::FontSetting& setting)
{
    return metrics(setting).ascent();
}

double PageFontMetrics::characterWidth(const PageSurface::FontSetting& setting)
{
    return metrics(setting).horizontalAdvance(QLatin1Char('0'));
}

double PageFontMetrics::textWidth(const PageSurface::FontSetting& setting, const QString& text)
{
    return metrics(setting).horizontalAdvance(text);
}
