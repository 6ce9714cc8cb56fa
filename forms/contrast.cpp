/*
 * Decides what colour a control's text gets: TextColour keeps a fixed colour unless the scheme
 * rules, and otherwise passes the scheme's text to ReadableOn, which tests it by the ratio of the
 * two luminances.
 */
#include "forms/contrast.h"

#include <algorithm>
#include <cmath>

namespace kavro::forms {
namespace {

double Luminance(Rgb8 colour) {
    const auto channel = [](std::uint8_t value) {
        const double share = value / 255.0;
        return share <= 0.03928 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) +
           0.0722 * channel(colour.blue);
}

}  // namespace

double ContrastRatio(Rgb8 a, Rgb8 b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb8 ReadableOn(Rgb8 wanted, Rgb8 background, double contrast) {
    if (ContrastRatio(wanted, background) >= contrast) return wanted;
    constexpr Rgb8 black{0, 0, 0};
    constexpr Rgb8 white{255, 255, 255};
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

Rgb8 TextColour(const Colour& text, Rgb8 background, Rgb8 schemeText, bool schemeRules) {
    if (text.source == Colour::Source::Fixed && !schemeRules) {
        return {text.red, text.green, text.blue};
    }
    return ReadableOn(schemeText, background);
}

}  // namespace kavro::forms
