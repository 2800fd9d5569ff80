#pragma once

// Layouts are given in twips (1/1440 inch); the screen has 15 twips per pixel at 96 dots per inch.
// Fractions round to the nearest whole number, halves to even.

inline constexpr int TwipsPerPixel = 15;

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// In its own namespace: the core's text and number module has a roundHalfEven of its own (returning
// a double), and a window may include both headers. The controls' sources name it with a
// using-declaration.
namespace ControlUnits {
int roundHalfEven(double value);
}

int twipsToPixels(double twips);
int pixelsToTwips(int pixels);
