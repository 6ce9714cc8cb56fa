#include "forms/placement.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "forms/form1.h"
#include "forms/units.h"

namespace kavro::forms {
namespace {

// The space between the main window and the statistics window, at 96 dpi.
constexpr int GapPixels = 12;

constexpr ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.Right(), b.Right());
    const int bottom = std::min(a.Bottom(), b.Bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

constexpr std::int64_t Area(const ScreenRect& rect) {
    return static_cast<std::int64_t>(rect.width) * rect.height;
}

// Where a control of the main window lies on the screen.
ScreenRect OnScreen(const MainWindowPlace& main, const ControlRef& reference) {
    const TwipsRect place = PlaceInWindow(form1::Form, form1::Controls[reference.index]);
    return {main.client.left + TwipsToPixels(place.left, main.dpi),
            main.client.top + TwipsToPixels(place.top, main.dpi),
            TwipsToPixels(place.width, main.dpi), TwipsToPixels(place.height, main.dpi)};
}

// `place` moved just far enough for a frame of `size` to lie on `workArea`,
// its top left corner first.
ScreenPoint PulledOnto(ScreenPoint place, FrameSize size, const ScreenRect& workArea) {
    return {
        std::clamp(place.x, workArea.left, std::max(workArea.left, workArea.Right() - size.width)),
        std::clamp(place.y, workArea.top, std::max(workArea.top, workArea.Bottom() - size.height))};
}

}  // namespace

ScreenPoint CentredPlace(FrameSize size, const ScreenRect& workArea) {
    return {std::max(workArea.left, workArea.left + (workArea.width - size.width) / 2),
            std::max(workArea.top, workArea.top + (workArea.height - size.height) / 2)};
}

ScreenPoint StatisticsWindowPlace(const MainWindowPlace& main, FrameSize size,
                                  const ScreenRect& workArea) {
    const ScreenRect& frame = main.frame;
    const int gap = ScaledPixels(GapPixels, main.dpi);
    const int titleHeight = std::max(0, main.client.top - frame.top);
    // Beside the main window on each side; then, for a screen too small for
    // those, right or left of it but below its title bar.
    const std::array<ScreenPoint, 6> candidates{{
        {frame.Right() + gap, frame.top},
        {frame.left - gap - size.width, frame.top},
        {frame.left, frame.Bottom() + gap},
        {frame.left, frame.top - gap - size.height},
        {frame.Right() + gap, frame.top + titleHeight},
        {frame.left - gap - size.width, frame.top + titleHeight},
    }};
    const ScreenRect titleBar{frame.left, frame.top, frame.width, titleHeight};
    const ScreenRect score = OnScreen(main, form1::Label3[0]);
    const ScreenRect rating = OnScreen(main, form1::Label1);
    // Covering the title bar outweighs any other cover, covering the score
    // outweighs covering the rating, and that outweighs the rest.
    const auto cost = [&](const ScreenRect& window) {
        const std::int64_t titleCover = Area(Intersection(window, titleBar)) > 0 ? 1 : 0;
        return titleCover * 1000 * Area(frame) + 100 * Area(Intersection(window, score)) +
               10 * Area(Intersection(window, rating)) + Area(Intersection(window, frame));
    };

    ScreenPoint best{};
    std::int64_t leastCost = -1;
    for (const ScreenPoint& candidate : candidates) {
        const ScreenPoint place = PulledOnto(candidate, size, workArea);
        const std::int64_t placeCost = cost({place.x, place.y, size.width, size.height});
        if (place == candidate && placeCost == 0) return place;
        if (leastCost < 0 || placeCost < leastCost) {
            leastCost = placeCost;
            best = place;
        }
    }
    return best;
}

bool TitleBarReachable(const ScreenRect& frame, std::span<const ScreenRect> screens) {
    // The part of the frame a user takes hold of: its top strip, at 96 dpi.
    constexpr int HoldPixels = 24;
    const ScreenRect strip{frame.left, frame.top, frame.width, std::min(frame.height, HoldPixels)};
    return std::any_of(screens.begin(), screens.end(), [&](const ScreenRect& screen) {
        const ScreenRect shown = Intersection(strip, screen);
        return shown.width >= std::min(strip.width, HoldPixels) && shown.height > 0;
    });
}

}  // namespace kavro::forms
