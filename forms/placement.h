// Where the windows go on the screen. Both frontends ask these functions and
// only move their windows to the answer, so the windows land alike on every
// system.
//
// Every rectangle is in one unit, the frontend's own pixels on the screen
// (Qt's device-independent pixels, Win32's physical ones), and `dpi` says how
// many of them make an inch, so that the window data's twips can be placed.
#pragma once

#include <span>

namespace kavro::forms {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int Right() const { return left + width; }  // one past the last column
    constexpr int Bottom() const { return top + height; }
    constexpr bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const ScreenPoint&) const = default;
};

struct FrameSize {
    int width = 0;
    int height = 0;
};

// The top left of a frame of `size` centred on `workArea`; where the frame is
// larger than the work area, its top left corner stays on it, so that the
// title bar can be reached.
ScreenPoint CentredPlace(FrameSize size, const ScreenRect& workArea);

// The main window as it stands on the screen.
struct MainWindowPlace {
    ScreenRect frame;   // title bar and borders included
    ScreenRect client;  // the area the window data places controls in
    int dpi = 96;
};

// The top left of the statistics window's frame of `size`, beside the main
// window: right of it, else left, below or above it, wherever the whole
// window fits on `workArea`, a gap apart. Where none fits, the place that
// covers least of the main window: never its title bar if that can be
// helped, then not the score, then not its rating.
ScreenPoint StatisticsWindowPlace(const MainWindowPlace& main, FrameSize size,
                                  const ScreenRect& workArea);

// Whether a window's frame can still be reached on one of `screens` (their
// rectangles): some of its title bar's height shows there, wide enough to
// take hold of. Once a screen is unplugged, a window that cannot is centred
// on a screen that remains.
bool TitleBarReachable(const ScreenRect& frame, std::span<const ScreenRect> screens);

}  // namespace kavro::forms
