/*
 * Converts border colours between packed RGB numbers, QColor, system colour indexes and hue,
 * lightness and saturation in percent. The percent arithmetic runs on components from 0 to 1, and
 * scaled turns them back into bytes at the end. The two percent conversions undo each other apart
 * from rounding: 0xFF8080 (red 128, green 128, blue 255) becomes hue 66.67, lightness 75.1 and
 * saturation 100, and back.
 */
#include "controls/BorderColours.h"

#include "controls/ControlUnits.h"
#include "controls/OleColor.h"

#include <algorithm>

using ControlUnits::roundHalfEven;

namespace {

double component(BorderColour rgb, int shift)
{
    return double((quint32(rgb) >> shift) & 0xFF) / 255.0;
}

int scaled(double value)
{
    return roundHalfEven(value * 255.0);
}

// One component of the standard rule: `sixths` is the hue in sixths of a turn, moved to this
// component's place (red +2, green 0, blue -2 around green's centre of 2).
double hueComponent(double low, double high, double sixths)
{
    // One turn added or taken is enough, because hslPercentToRgb passes values from -3 up to but
    // not including 7.
    if (sixths < 0)
        sixths += 6;
    if (sixths >= 6)
        sixths -= 6;
    if (sixths < 1)
        return low + (high - low) * sixths;
    if (sixths < 3)
        return high;
    if (sixths < 4)
        return low + (high - low) * (4 - sixths);
    return low;
}

} // namespace

HslPercent rgbToHslPercent(BorderColour rgb)
{
    const double red = component(rgb, 0);
    const double green = component(rgb, 8);
    const double blue = component(rgb, 16);
    const double high = std::max({red, green, blue});
    const double low = std::min({red, green, blue});
    HslPercent hsl;
    const double lightness = (high + low) / 2;
    hsl.lightness = lightness * 100;
    // Greys keep hue and saturation 0; going on would divide by a spread of zero.
    if (high == low)
        return hsl;
    const double spread = high - low;
    hsl.saturation = 100 * (lightness <= 0.5 ? spread / (high + low) : spread / (2 - high - low));
    double sixths = 0;
    if (red == high)
        sixths = (green - blue) / spread;
    else if (green == high)
        sixths = 2 + (blue - red) / spread;
    else
        sixths = 4 + (red - green) / spread;
    double degrees = sixths * 60;
    // Red is largest with more blue than green here, so a hue of -30 degrees is stored as 330.
    if (degrees < 0)
        degrees += 360;
    hsl.hue = degrees / 360 * 100;
    return hsl;
}

BorderColour hslPercentToRgb(double hue, double lightness, double saturation)
{
    const double h = std::clamp(hue, 0.0, 100.0) / 100;
    const double l = std::clamp(lightness, 0.0, 100.0) / 100;
    const double s = std::clamp(saturation, 0.0, 100.0) / 100;
    if (s == 0) {
        const int grey = scaled(l);
        return BorderColour(oleRgb(grey, grey, grey));
    }
    const double high = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double low = 2 * l - high;
    double sixths = h * 6;
    if (sixths >= 5)
        sixths -= 6; // 300 degrees and more count as negative
    const int red = scaled(hueComponent(low, high, sixths + 2));
    const int green = scaled(hueComponent(low, high, sixths));
    const int blue = scaled(hueComponent(low, high, sixths - 2));
    return BorderColour(oleRgb(red, green, blue));
}

BorderColour resolveColor(BorderColour value)
{
    // The bits between the sign and the low byte are dropped, so -1 resolves to index 255. A
    // caller that gives small negative values its own meaning must test for them first.
    if (value < 0)
        return borderColourOf(translateColor(0x80000000u | (quint32(value) & 0xFF)));
    return value;
}

BorderColour borderColourOf(const QColor& color)
{
    return BorderColour(toOleColor(color));
}

QColor drawingColourOf(BorderColour value)
{
    return translateColor(OleColor(resolveColor(value)));
}
