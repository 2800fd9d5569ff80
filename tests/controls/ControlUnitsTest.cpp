/*
 * Checks conversion at 15 twips to the pixel, exact halves going to the even neighbour: 37.5 twips
 * are 2.5 pixels and give 2.
 */
#include "controls/ControlUnits.h"

#include <gtest/gtest.h>

TEST(ControlUnits, TwipsBecomePixelsRoundingHalvesToEven)
{
    const struct
    {
        double twips;
        int pixels;
    } cases[] = {
        {0, 0}, {15, 1}, {300, 20}, {315, 21}, {100, 7}, {22.5, 2}, {37.5, 2}, {52.5, 4}, {7.5, 0}, {-22.5, -2},
        {1095, 73}, {40000, 2667},
    };
    for (const auto& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(pixelsToTwips(21), 315);
}
