// The contrast rule at its boundary, in colours written out: a text colour
// just under 4.5:1 on its background gives way, one just over stays.
#include <gtest/gtest.h>

#include "forms/contrast.h"

namespace {

using kavro::forms::ReadableOn;
using kavro::forms::Rgb8;

// Runs tables of written-out colours through the contrast functions and compares each answer
// exactly. One table gives ReadableOn a text, a background and the least contrast, and expects
// either the same text back or black or white. The next gives TextColour a colour from the window
// data together with the scheme's text colour. The last test pins the scale of the ratio that both
// tables lean on.
constexpr Rgb8 Black{0, 0, 0};
constexpr Rgb8 White{255, 255, 255};
constexpr Rgb8 Yellow{255, 255, 0};

TEST(ReadableOn, KeepsAColourThatReadsAndReplacesOneThatDoesNot) {
    struct Case {
        const char* what;
        Rgb8 text;
        Rgb8 background;
        // The least ratio asked for, not the one measured. Grey 119 on white fails at 4.5 yet
        // stays at 3.0, so the answer depends on this limit as much as on the colours.
        double contrast;
        Rgb8 shown;
    };
    const Case cases[] = {
        {"grey 118 on white, 4.54:1, stays", {118, 118, 118}, White, 4.5, {118, 118, 118}},
        {"grey 119 on white, 4.48:1, gives way to black", {119, 119, 119}, White, 4.5, Black},
        {"grey 113 on yellow, 4.55:1, stays", {113, 113, 113}, Yellow, 4.5, {113, 113, 113}},
        {"grey 114 on yellow, 4.48:1, gives way", {114, 114, 114}, Yellow, 4.5, Black},
        {"white on yellow gives way to black", White, Yellow, 4.5, Black},
        {"black on black gives way to white", Black, Black, 4.5, White},
        {"white on the dialog's light blue", White, {185, 218, 255}, 4.5, Black},
        {"a focus ring needs 3:1 only", {119, 119, 119}, White, 3.0, {119, 119, 119}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadableOn(c.text, c.background, c.contrast), c.shown);
    }
}

// The one rule both frontends colour a text by: the data's own colour, or
// the scheme's where it reads on what is behind it.
TEST(TextColour, KeepsTheDataOwnColourAndTheSchemeOnlyWhereItReads) {
    using kavro::forms::Colour;
    constexpr Rgb8 LightBlue{185, 218, 255};
    constexpr Rgb8 DarkSchemeText{230, 230, 230};
    constexpr Rgb8 NavyText{0, 0, 128};
    struct Case {
        const char* what;
        // A Colour can also say "whatever the scheme uses", as DefaultColour and
        // SystemHighlightText do here. Only then does schemeText come into play while schemeRules
        // is false.
        Colour text;
        Rgb8 background;
        Rgb8 schemeText;
        // When true, the scheme's text wins even over a fixed colour: green on black with a yellow
        // scheme text shows yellow.
        bool schemeRules;
        Rgb8 shown;
    };
    const Case cases[] = {
        {"a fixed colour stays, even where it reads badly", kavro::forms::Rgb(255, 255, 0), White,
         Black, false, Yellow},
        {"a dark scheme's light text on the fixed light blue gives way to black",
         kavro::forms::DefaultColour, LightBlue, DarkSchemeText, false, Black},
        {"a scheme's navy text reads on light blue and stays", kavro::forms::DefaultColour,
         LightBlue, NavyText, false, NavyText},
        {"the scheme's text on a selection, where it reads", kavro::forms::SystemHighlightText,
         Black, White, false, White},
        {"the scheme's text on a selection gives way on white", kavro::forms::SystemHighlightText,
         White, White, false, Black},
        {"a high-contrast scheme's text replaces a fixed colour", kavro::forms::Rgb(0, 128, 0),
         Black, Yellow, true, Yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kavro::forms::TextColour(c.text, c.background, c.schemeText, c.schemeRules),
                  c.shown);
    }
}

TEST(ContrastRatio, RunsFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(kavro::forms::ContrastRatio(Black, White), 21.0);
    EXPECT_DOUBLE_EQ(kavro::forms::ContrastRatio(Yellow, Yellow), 1.0);
    // Swapping text and background must not change the ratio.
    EXPECT_DOUBLE_EQ(kavro::forms::ContrastRatio(White, Black),
                     kavro::forms::ContrastRatio(Black, White));
}

}  // namespace
