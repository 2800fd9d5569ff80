/*
 * Converts between twips and pixels and supplies the rounding of halves to even that the colour
 * code uses too.
 */
#include "controls/ControlUnits.h"

#include <cmath>

int ControlUnits::roundHalfEven(double value)
{
    const double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    if (fraction > 0.5)
        return static_cast<int>(floorValue + 1.0);
    if (fraction < 0.5)
        return static_cast<int>(floorValue);
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(floorValue, 2.0) == 0.0 ? static_cast<int>(floorValue) : static_cast<int>(floorValue + 1.0);
}

int twipsToPixels(double twips)
{
    return ControlUnits::roundHalfEven(twips / TwipsPerPixel);
}

int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
