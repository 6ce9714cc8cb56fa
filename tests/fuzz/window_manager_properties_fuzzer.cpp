// Feeds the readers of the window manager's properties any reply: any
// format, any length, any bytes, aligned or not. They must not crash or
// read past the value; a frame comes only from four 32-bit cardinals, and
// an atom is found only where a whole word of the value holds it. A frame
// they accept must be one the windows can be placed with: the main window
// grown by it, centred on a screen, and the statistics window beside it,
// in the frontends' int pixels, where the sanitizer sees any overflow.
//
// Input: 1 byte of format, 4 bytes of the atom looked for (host order),
// then the value's bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/placement.h"
#include "forms/units.h"
#include "qt/window_manager_properties.h"

namespace {

// A window of the program's, framed as the window manager said, at 96 dpi
// on a 1024 by 768 screen.
kavro::forms::FrameSize Framed(const kavro::forms::Window& window, const kavro::FrameSides& frame) {
    return {kavro::forms::TwipsToPixels(window.clientWidth, 96) + frame.left + frame.right,
            kavro::forms::TwipsToPixels(window.clientHeight, 96) + frame.top + frame.bottom};
}

void PlaceWindows(const kavro::FrameSides& frame) {
    constexpr kavro::forms::ScreenRect kWorkArea{0, 0, 1024, 768};
    const kavro::forms::FrameSize main = Framed(kavro::forms::form1::Form, frame);
    const kavro::forms::ScreenPoint place = kavro::forms::CentredPlace(main, kWorkArea);
    const kavro::forms::ScreenRect client{
        place.x + frame.left, place.y + frame.top,
        kavro::forms::TwipsToPixels(kavro::forms::form1::Form.clientWidth, 96),
        kavro::forms::TwipsToPixels(kavro::forms::form1::Form.clientHeight, 96)};
    kavro::forms::StatisticsWindowPlace(
        {.frame = {place.x, place.y, main.width, main.height}, .client = client},
        Framed(kavro::forms::form2::Form, frame), kWorkArea);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const std::uint8_t format = data[0];
    std::uint32_t feature = 0;
    std::memcpy(&feature, data + 1, sizeof(feature));
    // A copy of its own, so that the sanitizer sees a read past the value.
    const std::vector<std::uint8_t> value(data + 5, data + size);
    const std::span<const std::uint8_t> bytes(value);

    const auto sides = kavro::FrameSidesFrom(format, bytes);
    const bool fourCardinals = format == 32 && value.size() == 16;
    if (sides && !fourCardinals) __builtin_trap();
    // Sides any real frame could have, none past 16 bits, are read.
    bool realSides = fourCardinals;
    for (std::size_t at = 0; realSides && at < 16; at += 4) {
        std::uint32_t side = 0;
        std::memcpy(&side, value.data() + at, sizeof(side));
        realSides = side <= 0xffff;
    }
    if (realSides && !sides) __builtin_trap();
    if (sides) {
        std::int32_t first = 0;
        std::memcpy(&first, value.data(), sizeof(first));
        if (sides->left != first) __builtin_trap();
        PlaceWindows(*sides);
    }

    bool holds = false;
    for (std::size_t at = 0; format == 32 && at + 4 <= value.size(); at += 4) {
        holds = holds || std::memcmp(value.data() + at, &feature, 4) == 0;
    }
    if (kavro::ListsAtom(format, bytes, feature) != holds) __builtin_trap();
    return 0;
}
