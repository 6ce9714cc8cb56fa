// The contrast rule at its boundary, in colours written out: a text colour
// just under 4.5:1 on its background gives way, one just over stays.
#include <gtest/gtest.h>

#include "forms/contrast.h"

namespace {

using kavro::forms::ReadableOn;
using kavro::forms::Rgb8;

constexpr Rgb8 Black{0, 0, 0};
constexpr Rgb8 White{255, 255, 255};
constexpr Rgb8 Yellow{255, 255, 0};

TEST(ReadableOn, KeepsAColourThatReadsAndReplacesOneThatDoesNot) {
    struct Case {
        const char* what;
        Rgb8 text;
        Rgb8 background;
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

TEST(ContrastRatio, RunsFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(kavro::forms::ContrastRatio(Black, White), 21.0);
    EXPECT_DOUBLE_EQ(kavro::forms::ContrastRatio(Yellow, Yellow), 1.0);
    EXPECT_DOUBLE_EQ(kavro::forms::ContrastRatio(White, Black),
                     kavro::forms::ContrastRatio(Black, White));
}

}  // namespace
