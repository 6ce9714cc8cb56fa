// The dialog's rules and outline in pixels, at the scales both frontends
// draw them: each end pixel covered, and a stroke that grows with the scale
// but never vanishes.
#include <gtest/gtest.h>

#include "forms/frm_about.h"
#include "forms/lines.h"

namespace {

using kavro::forms::Line;
using kavro::forms::LineBand;
using kavro::forms::PixelRect;

// Turns lines and an outline given in twips into pixel rectangles and compares them with literal
// ones. LineBand gives one band for a level or upright line and none for a slanted one, while
// OutlineBands gives four, for the sides of the frame. Most cases use the dialog's own Lines and
// Outlines, so moving one of those changes the numbers here.
TEST(LineBand, CoversBothEndsAndGrowsWithTheScale) {
    struct Case {
        const char* what;
        Line line;
        int dpi;
        std::optional<PixelRect> band;
    };
    // An inch is 1440 twips, so a pixel at 96 dpi is 15. The grey rule runs from 120 / 15 = 8 to
    // 5684 / 15, rounded to 379, and with both ends counted is 379 - 8 + 1 = 372 wide.
    const Case cases[] = {
        {"the grey rule: 8 to 379 px, both ends", kavro::forms::frm_about::Lines[1], 96,
         PixelRect{8, 176, 372, 1}},
        {"the white rule, two pixels high", kavro::forms::frm_about::Lines[0], 96,
         PixelRect{7, 176, 371, 2}},
        {"the white rule at 192 dpi: four pixels high", kavro::forms::frm_about::Lines[0], 192,
         PixelRect{14, 352, 741, 4}},
        {"the short vertical line: 8 to 16 px, one wide", kavro::forms::frm_about::Lines[2], 96,
         PixelRect{464, 8, 1, 9}},
        {"one pixel at 144 dpi is two", kavro::forms::frm_about::Lines[2], 144,
         PixelRect{696, 12, 2, 13}},
        {"written right to left: the same band", Line{.x1 = 300, .y1 = 15, .x2 = 15, .y2 = 15}, 96,
         PixelRect{1, 1, 20, 1}},
        {"one pixel stays one below 96 dpi", Line{.x1 = 15, .y1 = 15, .x2 = 15, .y2 = 300}, 72,
         PixelRect{1, 1, 1, 15}},
        {"a slanted line has no band", Line{.x1 = 0, .y1 = 0, .x2 = 150, .y2 = 150}, 96,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LineBand(c.line, c.dpi), c.band);
    }
}

TEST(OutlineBands, LieInsideTheOutlinePlace) {
    const kavro::forms::Outline& frame = kavro::forms::frm_about::Outlines[0];
    // 120, 2760, 4095 x 735 twips: 8, 184, 273 x 49 pixels.
    const auto at96 = kavro::forms::OutlineBands(frame, 96);
    // The order is top, bottom, left, right. The far bands lie inside: 184 + 49 - 1 = 232 and 8 +
    // 273 - 1 = 280.
    EXPECT_EQ(at96[0], (PixelRect{8, 184, 273, 1}));
    EXPECT_EQ(at96[1], (PixelRect{8, 232, 273, 1}));
    EXPECT_EQ(at96[2], (PixelRect{8, 184, 1, 49}));
    EXPECT_EQ(at96[3], (PixelRect{280, 184, 1, 49}));
    const auto at192 = kavro::forms::OutlineBands(frame, 192);
    EXPECT_EQ(at192[1], (PixelRect{16, 464, 546, 2}));
    EXPECT_EQ(at192[3], (PixelRect{560, 368, 2, 98}));
}

}  // namespace
