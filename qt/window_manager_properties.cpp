// A reply's value is read a word at a time by copying: a value handed in
// from elsewhere than xcb's reply need not be aligned for a word.
#include "qt/window_manager_properties.h"

#include <cstring>

namespace kavro {
namespace {

constexpr std::size_t kWord = 4;

// An X11 window is at most 65535 pixels across, frame and all: a side any
// wider is no frame, and added to a window's size or place it would run
// past what an int holds.
constexpr std::uint32_t kWidestSide = 65535;

std::uint32_t WordAt(std::span<const std::uint8_t> value, std::size_t index) {
    std::uint32_t word = 0;
    std::memcpy(&word, value.data() + index * kWord, kWord);
    return word;
}

}  // namespace

std::optional<FrameSides> FrameSidesFrom(std::uint8_t format, std::span<const std::uint8_t> value) {
    if (format != 32 || value.size() != 4 * kWord) return std::nullopt;
    for (std::size_t side = 0; side < 4; ++side) {
        if (WordAt(value, side) > kWidestSide) return std::nullopt;
    }
    return FrameSides{.left = static_cast<int>(WordAt(value, 0)),
                      .right = static_cast<int>(WordAt(value, 1)),
                      .top = static_cast<int>(WordAt(value, 2)),
                      .bottom = static_cast<int>(WordAt(value, 3))};
}

bool ListsAtom(std::uint8_t format, std::span<const std::uint8_t> value, std::uint32_t feature) {
    if (format != 32) return false;
    for (std::size_t atom = 0; atom < value.size() / kWord; ++atom) {
        if (WordAt(value, atom) == feature) return true;
    }
    return false;
}

}  // namespace kavro
