#pragma once

#include <QColor>
#include <QtGlobal>

// A colour as the stored windows keep it: RGB with red in the low byte (0x00BBGGRR), or, with the
// top bit set, a reference to a system colour (0x8000000F is the button face).
using OleColor = quint32;

inline constexpr OleColor SystemButtonFace = 0x8000000F;
inline constexpr OleColor SystemButtonShadow = 0x80000010;
inline constexpr OleColor SystemButtonHighlight = 0x80000014;
inline constexpr OleColor SystemButtonDarkShadow = 0x80000015;

constexpr OleColor oleRgb(int red, int green, int blue)
{
    return OleColor(red & 0xFF) | (OleColor(green & 0xFF) << 8) | (OleColor(blue & 0xFF) << 16);
}

// Either kind of colour as the colour to draw with; system colours come from the application palette.
QColor translateColor(OleColor color);

// An opaque drawing colour back as an RGB colour value (red in the low byte).
OleColor toOleColor(const QColor& color);
