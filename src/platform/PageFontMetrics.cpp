#include "PageFontMetrics.h"

#include <optional>

QFont PageFontMetrics::font(const PageSurface::FontSpec& spec)
{
    QFont font(spec.name);
    // One pixel of this font is one twip; quarter points stay exact.
    font.setPixelSize(qMax(1, qRound(spec.size * 20.0)));
    font.setBold(spec.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleHint(QFont::TypeWriter);
    font.setKerning(false);
    return font;
}

const QFontMetricsF& PageFontMetrics::metrics(const PageSurface::FontSpec& spec)
{
    static PageSurface::FontSpec lastSpec;
    static std::optional<QFontMetricsF> lastMetrics;
    if (!lastMetrics || !(lastSpec == spec)) {
        lastMetrics.emplace(font(spec));
        lastSpec = spec;
    }
    return *lastMetrics;
}

double PageFontMetrics::lineHeight(const PageSurface::FontSpec& spec)
{
    const QFontMetricsF& m = metrics(spec);
    return m.ascent() + m.descent();
}

double PageFontMetrics::ascent(const PageSurface::FontSpec& spec)
{
    return metrics(spec).ascent();
}

double PageFontMetrics::characterWidth(const PageSurface::FontSpec& spec)
{
    return metrics(spec).horizontalAdvance(QLatin1Char('0'));
}

double PageFontMetrics::textWidth(const PageSurface::FontSpec& spec, const QString& text)
{
    return metrics(spec).horizontalAdvance(text);
}
