// Feeds the readers of the window manager's properties any reply: any
// format, any length, any bytes, aligned or not. They must not crash or
// read past the value; a frame comes only from four 32-bit cardinals, and
// an atom is found only where a whole word of the value holds it.
//
// Input: 1 byte of format, 4 bytes of the atom looked for (host order),
// then the value's bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "qt/window_manager_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const std::uint8_t format = data[0];
    std::uint32_t feature = 0;
    std::memcpy(&feature, data + 1, sizeof(feature));
    // A copy of its own, so that the sanitizer sees a read past the value.
    const std::vector<std::uint8_t> value(data + 5, data + size);
    const std::span<const std::uint8_t> bytes(value);

    const auto sides = kavro::FrameSidesFrom(format, bytes);
    if (sides.has_value() != (format == 32 && value.size() == 16)) __builtin_trap();
    if (sides) {
        std::int32_t first = 0;
        std::memcpy(&first, value.data(), sizeof(first));
        if (sides->left != first) __builtin_trap();
    }

    bool holds = false;
    for (std::size_t at = 0; format == 32 && at + 4 <= value.size(); at += 4) {
        holds = holds || std::memcmp(value.data() + at, &feature, 4) == 0;
    }
    if (kavro::ListsAtom(format, bytes, feature) != holds) __builtin_trap();
    return 0;
}
