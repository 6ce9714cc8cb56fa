// Twips in pixels at the screens' common densities, written out.
#include <gtest/gtest.h>

#include "forms/units.h"

namespace {

TEST(TwipsToPixels, RoundsToTheNearestPixelAtEachDpi) {
    struct Case {
        int twips;
        int dpi;
        int pixels;
    };
    const Case cases[] = {
        {15, 96, 1},      {7, 96, 0},     {8, 96, 1},       {4680, 96, 312},  {3420, 96, 228},
        {4680, 120, 390}, {255, 120, 21}, {4680, 144, 468}, {2055, 144, 206}, {4680, 192, 624},
        {255, 192, 34},   {0, 192, 0},    {-8, 96, -1},     {-7, 96, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kavro::forms::TwipsToPixels(c.twips, c.dpi), c.pixels)
            << c.twips << " twips at " << c.dpi << " dpi";
    }
}

}  // namespace
