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
    // A twip is 1/1440 inch, so pixels are twips * dpi / 1440: 2055 at 144 dpi is exactly 205.5
    // and must give 206, so a half rounds up. The negative rows tell rounding from flooring: -7 at
    // 96 dpi is about -0.47 and gives 0, where flooring would give -1.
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

TEST(PictureScaleAt, DoubleSizeFromOneAndAHalfTimesTheStandardDpi) {
    struct Case {
        int dpi;
        int scale;
    };
    // 143 and 144 pin the step on both sides. The scale stays 1 below 96 dpi and is still 2 at
    // 288, three times the standard.
    const Case cases[] = {{72, 1},  {96, 1},  {120, 1}, {143, 1},
                          {144, 2}, {168, 2}, {192, 2}, {288, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(kavro::forms::PictureScaleAt(c.dpi), c.scale) << c.dpi << " dpi";
    }
}

TEST(ScaledPixels, GrowsPixelsAtTheStandardDpiRoundingToTheNearest) {
    struct Case {
        int pixels;
        int dpi;
        int scaled;
    };
    // The result is pixels * dpi / 96: 1 at 144 dpi is 1.5 and gives 2, and 3 at 120 is 3.75 and
    // gives 4. Below 96 dpi it shrinks, 32 at 72 giving 24.
    const Case cases[] = {{8, 96, 8},    {8, 120, 10},  {8, 144, 12}, {8, 192, 16}, {32, 120, 40},
                          {32, 144, 48}, {12, 168, 21}, {1, 144, 2},  {3, 120, 4},  {32, 72, 24}};
    for (const Case& c : cases) {
        EXPECT_EQ(kavro::forms::ScaledPixels(c.pixels, c.dpi), c.scaled)
            << c.pixels << " pixels at " << c.dpi << " dpi";
    }
}

}  // namespace
