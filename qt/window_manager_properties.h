// What the window manager's answers to a property request say, read from a
// reply's format and value bytes alone, without a connection: the frame it
// puts around a window (_NET_FRAME_EXTENTS), and whether it lists a feature
// among those it supports (_NET_SUPPORTED). A value of the wrong shape says
// nothing, whatever its bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kavro {

// A frame's sides in device pixels, in the order of _NET_FRAME_EXTENTS.
struct FrameSides {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const FrameSides&) const = default;
};

// The frame in a _NET_FRAME_EXTENTS value: four 32-bit cardinals; nothing
// for any other format or length, or a side wider than an X11 window can be.
std::optional<FrameSides> FrameSidesFrom(std::uint8_t format, std::span<const std::uint8_t> value);

// Whether a _NET_SUPPORTED value, a list of 32-bit atoms, holds `feature`.
// Bytes past the last whole atom are not an atom.
bool ListsAtom(std::uint8_t format, std::span<const std::uint8_t> value, std::uint32_t feature);

}  // namespace kavro
