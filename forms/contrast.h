// Whether a text colour reads on a background, and what replaces one that
// does not. A colour scheme may pair a system text colour with a background
// the windows fix and the scheme never meant; both frontends then show black
// or white instead.
#pragma once

#include <cstdint>

#include "forms/form_data.h"

namespace kavro::forms {

struct Rgb8 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    constexpr bool operator==(const Rgb8&) const = default;
};

// Text reads at this contrast or better; a focus ring or a frame at the
// lower one.
inline constexpr double TextContrast = 4.5;
inline constexpr double MarkContrast = 3.0;

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), as accessibility guidelines measure it.
double ContrastRatio(Rgb8 a, Rgb8 b);

// `wanted` where it reaches `contrast` on `background`, else black or white,
// whichever reads better there.
Rgb8 ReadableOn(Rgb8 wanted, Rgb8 background, double contrast = TextContrast);

// The colour a control's text shows on `background`, the colour shown
// behind it. A colour the data fixes reads as it was chosen; any other is
// the scheme's (`schemeText`: its text colour, or its text on a selection
// for SystemHighlightText), which gives way to black or white where it would
// not read there, as on a background the data fixes and the scheme never
// meant. Where `schemeRules` (a high-contrast scheme), a fixed colour gives
// way to the scheme's too.
Rgb8 TextColour(const Colour& text, Rgb8 background, Rgb8 schemeText, bool schemeRules = false);

}  // namespace kavro::forms
