#pragma once

#include <QColor>
#include <QtGlobal>

// Colour values of the border restyler, 32-bit signed: 0 or more is an RGB colour (red in the low
// byte); a negative value names the system colour whose index is its low byte (0x8000000D read as a
// signed number). The painter gives -1 to -4 meanings of their own before it resolves a value.
using BorderColour = qint32;

// Hue (a share of a full turn), lightness and saturation, each 0 to 100.
struct HslPercent
{
    double hue = 0;
    double lightness = 0;
    double saturation = 0;
};

HslPercent rgbToHslPercent(BorderColour rgb);
// The arguments are clamped to 0..100 first; each component is rounded halves to even.
BorderColour hslPercentToRgb(double hue, double lightness, double saturation);
// A negative value gives the system colour of its low byte; any other value is itself.
BorderColour resolveColor(BorderColour value);

BorderColour borderColourOf(const QColor& color);
QColor drawingColourOf(BorderColour value);
