// Where the windows go, in literal pixels: centred on the work area, and the
// statistics window beside the main window, on roomy, small and scaled
// screens.
#include <gtest/gtest.h>

#include "forms/placement.h"

namespace {

using kavro::forms::CentredPlace;
using kavro::forms::FrameSize;
using kavro::forms::MainWindowPlace;
using kavro::forms::ScreenPoint;
using kavro::forms::ScreenRect;
using kavro::forms::StatisticsWindowPlace;
using kavro::forms::TitleBarReachable;

struct CentredCase {
    const char* what;
    FrameSize frame;
    ScreenRect workArea;
    ScreenPoint expected;
};

TEST(CentredPlace, CentresTheFrameAndKeepsItsCornerOnTheWorkArea) {
    const CentredCase cases[] = {
        {"a roomy screen", {428, 279}, {0, 0, 1920, 1080}, {746, 400}},
        {"a panel on the left", {320, 256}, {48, 0, 1872, 1080}, {824, 412}},
        {"a frame larger than the work area", {900, 700}, {0, 0, 800, 600}, {0, 0}},
        {"a second monitor", {320, 256}, {1920, 0, 1280, 1024}, {2400, 384}},
    };
    for (const CentredCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPoint place = CentredPlace(c.frame, c.workArea);
        EXPECT_EQ(place.x, c.expected.x);
        EXPECT_EQ(place.y, c.expected.y);
    }
}

// The main window at 96 dpi: a 312 by 228 client area under a 24-pixel title
// bar, with 4-pixel borders; the statistics window's frame is 428 by 279.
MainWindowPlace MainAt(int left, int top) {
    return {.frame = {left, top, 320, 256}, .client = {left + 4, top + 24, 312, 228}, .dpi = 96};
}
constexpr FrameSize StatisticsFrame{428, 279};

// The same windows at 192 dpi, in physical pixels: twice the client areas,
// an 8-pixel border and a 46-pixel title bar.
MainWindowPlace MainAt192(int left, int top) {
    return {.frame = {left, top, 640, 510}, .client = {left + 8, top + 46, 624, 456}, .dpi = 192};
}
constexpr FrameSize StatisticsFrame192{856, 556};

struct BesideCase {
    const char* what;
    MainWindowPlace main;
    FrameSize frame;
    ScreenRect workArea;
    ScreenPoint expected;
};

TEST(StatisticsWindowPlace, BesideTheMainWindowOrCoveringLeastOfIt) {
    const BesideCase cases[] = {
        {"right of it, a gap apart",
         MainAt(100, 100),
         StatisticsFrame,
         {0, 0, 1920, 1080},
         {432, 100}},
        {"left of it, where the right has no room",
         MainAt(1400, 100),
         StatisticsFrame,
         {0, 0, 1920, 1080},
         {960, 100}},
        {"below it, where neither side has room",
         MainAt(300, 50),
         StatisticsFrame,
         {0, 0, 900, 700},
         {300, 318}},
        {"above it, where only that has room",
         MainAt(300, 400),
         StatisticsFrame,
         {0, 0, 900, 700},
         {300, 109}},
        // Nowhere has room: right of it below the title bar, pulled onto the
        // screen, covers part of the score but less of it than any other.
        {"a small screen", MainAt(240, 172), StatisticsFrame, {0, 0, 800, 600}, {372, 196}},
        {"1600 by 1200 at 192 dpi",
         MainAt192(480, 345),
         StatisticsFrame192,
         {0, 0, 1600, 1200},
         {744, 391}},
        {"a gap that grows with the dpi",
         MainAt192(100, 100),
         StatisticsFrame192,
         {0, 0, 3840, 2160},
         {764, 100}},
    };
    for (const BesideCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPoint place = StatisticsWindowPlace(c.main, c.frame, c.workArea);
        EXPECT_EQ(place.x, c.expected.x);
        EXPECT_EQ(place.y, c.expected.y);
    }
}

TEST(StatisticsWindowPlace, NeverCoversTheTitleBarWhereAnyPlaceAvoidsIt) {
    // Every main window position on a small screen.
    const ScreenRect workArea{0, 0, 800, 600};
    for (int left = 0; left <= 480; left += 40) {
        for (int top = 0; top <= 344; top += 43) {
            const MainWindowPlace main = MainAt(left, top);
            const ScreenPoint place = StatisticsWindowPlace(main, StatisticsFrame, workArea);
            const bool coversTitle =
                place.x < main.frame.Right() && place.x + StatisticsFrame.width > main.frame.left &&
                place.y < main.client.top && place.y + StatisticsFrame.height > main.frame.top;
            EXPECT_FALSE(coversTitle) << left << "," << top;
            EXPECT_GE(place.x, 0);
            EXPECT_GE(place.y, 0);
            EXPECT_LE(place.x + StatisticsFrame.width, 800);
            EXPECT_LE(place.y + StatisticsFrame.height, 600);
        }
    }
}

// Two screens side by side, the right one unplugged: which frames the user
// can still take hold of on the left one alone.
TEST(TitleBarReachable, WhileSomeOfTheTitleBarShowsWideEnoughToHold) {
    const ScreenRect left{0, 0, 1024, 768};
    const ScreenRect right{1024, 0, 1024, 768};
    const struct {
        const char* what;
        ScreenRect frame;
        bool reachable;
    } cases[] = {
        {"wholly on the left screen", {356, 270, 320, 256}, true},
        {"wholly on the unplugged one", {1500, 200, 320, 256}, false},
        {"across the edge, its bar's left 100 pixels showing", {924, 200, 320, 256}, true},
        {"across the edge, only 10 pixels showing", {1014, 200, 320, 256}, false},
        {"below the screen, its bar hidden", {356, 770, 320, 256}, false},
        {"above the screen, only its bottom showing", {356, -100, 320, 256}, false},
    };
    const ScreenRect remaining[] = {left};
    for (const auto& c : cases) {
        EXPECT_EQ(TitleBarReachable(c.frame, remaining), c.reachable) << c.what;
    }
    const ScreenRect both[] = {left, right};
    EXPECT_TRUE(TitleBarReachable({1500, 200, 320, 256}, both));
    EXPECT_FALSE(TitleBarReachable({1500, 200, 320, 256}, {}));
}

}  // namespace
