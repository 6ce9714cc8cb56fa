// Where the windows' lines and outlines fall in pixels. Both frontends fill
// exactly these rectangles, so a rule drawn on one looks the same on the other.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "forms/form_data.h"
#include "forms/units.h"

namespace kavro::forms {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A thickness of `pixels` at 96 dpi on a screen of `dpi`: never less than
// one pixel, so that a rule never vanishes.
constexpr int StrokePixels(int pixels, int dpi) { return std::max(1, ScaledPixels(pixels, dpi)); }

// The pixels a line covers at `dpi`: both its end points and what lies
// between, its width growing rightwards from a vertical line and downwards
// from a horizontal one. A slanted line has no band: the windows draw none.
constexpr std::optional<PixelRect> LineBand(const Line& line, int dpi) {
    const int x1 = TwipsToPixels(line.x1, dpi);
    const int y1 = TwipsToPixels(line.y1, dpi);
    const int x2 = TwipsToPixels(line.x2, dpi);
    const int y2 = TwipsToPixels(line.y2, dpi);
    const int width = StrokePixels(line.pixelWidth, dpi);
    if (y1 == y2)
        return PixelRect{std::min(x1, x2), y1, std::max(x1, x2) - std::min(x1, x2) + 1, width};
    if (x1 == x2)
        return PixelRect{x1, std::min(y1, y2), width, std::max(y1, y2) - std::min(y1, y2) + 1};
    return std::nullopt;
}

// The four sides of an outline at `dpi`, one pixel wide at 96 dpi, inside
// its place: top, bottom, left, right.
constexpr std::array<PixelRect, 4> OutlineBands(const Outline& outline, int dpi) {
    const int left = TwipsToPixels(outline.place.left, dpi);
    const int top = TwipsToPixels(outline.place.top, dpi);
    const int width = TwipsToPixels(outline.place.width, dpi);
    const int height = TwipsToPixels(outline.place.height, dpi);
    const int stroke = StrokePixels(1, dpi);
    return {{{left, top, width, stroke},
             {left, top + height - stroke, width, stroke},
             {left, top, stroke, height},
             {left + width - stroke, top, stroke, height}}};
}

}  // namespace kavro::forms
