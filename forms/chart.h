// The statistics window's bar chart as data: the systems of its thirteen
// bars and their scores, longest bar first. The picture generator draws the
// bars from it, and the windows tell it to screen readers as text.
#pragma once

#include <array>
#include <string_view>

namespace kavro::forms::chart {

struct Bar {
    int score = 0;
    std::string_view system{};  // processor, clock, and bus x multiplier
};

inline constexpr std::array<Bar, 13> Bars{{
    {64, "Pentium II 450 (100x4.5)"},
    {64, "Celeron 333A @416 (83x5)"},
    {63, "Celeron 300A @464 (103x4.5)"},
    {58, "Pentium II 400 (100x4)"},
    {52, "Pentium II 350 (100x3.5)"},
    {48, "Pentium II 333 (66x5)"},
    {45, "Celeron 300A (66x4.5)"},
    {43, "Pentium II 300 (66x4.5)"},
    {40, "Cyrix M II 300 (75x3)"},
    {37, "Pentium II 266 (66x4)"},
    {27, "Celeron 266 (66x4)"},
    {25, "Pentium 200MMX (66x3)"},
    {16, "Pentium 100 (66x1.5)"},
}};

}  // namespace kavro::forms::chart
