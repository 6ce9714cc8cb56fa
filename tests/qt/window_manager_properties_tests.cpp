// The window manager's properties as real ones set them on Xvfb (openbox,
// xfwm4, KWin), and replies of the wrong shape, which say nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "qt/window_manager_properties.h"

namespace {

std::vector<std::uint8_t> Words(const std::vector<std::uint32_t>& words) {
    std::vector<std::uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

TEST(FrameExtents, AreReadAsLeftRightTopBottomOnlyFromFourCardinals) {
    const struct {
        const char* name;
        std::uint8_t format;
        std::vector<std::uint8_t> value;
        std::optional<kavro::FrameSides> sides;
    } cases[] = {
        {"openbox", 32, Words({1, 1, 20, 5}), kavro::FrameSides{1, 1, 20, 5}},
        {"xfwm4", 32, Words({5, 5, 29, 5}), kavro::FrameSides{5, 5, 29, 5}},
        {"kwin", 32, Words({0, 0, 41, 0}), kavro::FrameSides{0, 0, 41, 0}},
        // Not set: the reply has no format and no value.
        {"NotSet", 0, {}, std::nullopt},
        {"ThreeSides", 32, Words({1, 1, 20}), std::nullopt},
        {"FiveWords", 32, Words({1, 1, 20, 5, 0}), std::nullopt},
        {"SixteenBytesOf8Bits", 8, Words({1, 1, 20, 5}), std::nullopt},
        // An X11 window is at most 65535 pixels across; wider sides would
        // overflow the windows' places once added to them.
        {"WidestX11Side", 32, Words({65535, 0, 0, 0}), kavro::FrameSides{65535, 0, 0, 0}},
        {"WiderThanAnyX11Window", 32, Words({1, 1, 65536, 5}), std::nullopt},
        {"LargestInt", 32, Words({1, 1, 0x7fffffff, 5}), std::nullopt},
        {"NegativeAsAnInt", 32, Words({0xffffffff, 1, 20, 5}), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kavro::FrameSidesFrom(c.format, c.value), c.sides) << c.name;
    }
}

TEST(SupportedFeatures, AreFoundOnlyInWholeAtomsOfA32BitList) {
    // Part of openbox's _NET_SUPPORTED; 268 is its _NET_REQUEST_FRAME_EXTENTS.
    const std::vector<std::uint8_t> openbox = Words({262, 251, 268, 255});
    std::vector<std::uint8_t> cut = Words({262, 251});
    cut.insert(cut.end(), {12, 1, 0});  // the first three bytes of 268
    const struct {
        const char* name;
        std::uint8_t format;
        std::vector<std::uint8_t> value;
        bool lists;
    } cases[] = {
        {"Listed", 32, openbox, true},
        {"ListedFirst", 32, Words({268}), true},
        {"NotListed", 32, Words({262, 251, 255}), false},
        {"Empty", 32, {}, false},
        {"NotAnAtomList", 8, openbox, false},
        {"CutInsideTheAtom", 32, cut, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kavro::ListsAtom(c.format, c.value, 268), c.lists) << c.name;
    }
}

}  // namespace
