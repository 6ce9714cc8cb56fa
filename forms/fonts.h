// The faces the windows name, and what stands in for each where a system
// lacks it; and how far a text may be narrowed to fit its box. Both
// frontends read these, so a window looks alike wherever it runs.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace kavro::forms {

struct FaceSubstitutes {
    std::string_view face;
    // Nearest first; a frontend takes the first one the system has.
    std::span<const std::string_view> substitutes;
};

namespace faces {
// Liberation Sans and Serif share the metrics of Arial and Times New Roman;
// Microsoft Sans Serif is the TrueType successor of the bitmap face.
inline constexpr std::array<std::string_view, 3> SansSerif{"Microsoft Sans Serif",
                                                           "Liberation Sans", "Arial"};
inline constexpr std::array<std::string_view, 2> Serif{"Liberation Serif", "Times New Roman"};
inline constexpr std::array<std::string_view, 1> Arial{"Liberation Sans"};
// The same brush script under its other names, the script faces that come
// with Windows, then a free brush script that Linux distributions package.
inline constexpr std::array<std::string_view, 5> BrushScript{
    "Brush Script MT", "Brush Script Std", "Segoe Script", "Script MT Bold", "Kaushan Script"};
}  // namespace faces

inline constexpr std::array<FaceSubstitutes, 4> Substitutes{{
    {"MS Sans Serif", faces::SansSerif},
    {"MS Serif", faces::Serif},
    {"Arial", faces::Arial},
    {"BrushScript BT", faces::BrushScript},
}};

// The substitutes for `face`, nearest first; none for a face not listed.
constexpr std::span<const std::string_view> SubstitutesFor(std::string_view face) {
    for (const FaceSubstitutes& entry : Substitutes) {
        if (entry.face == face) return entry.substitutes;
    }
    return {};
}

// Faces that Windows has as bitmap fonts only: a few sizes, no ClearType,
// and no narrowing. Their outline substitutes come first wherever a system
// has one; the face itself only after them.
inline constexpr std::array<std::string_view, 2> BitmapFaces{"MS Sans Serif", "MS Serif"};

constexpr bool IsBitmapFace(std::string_view face) {
    for (std::string_view bitmap : BitmapFaces) {
        if (bitmap == face) return true;
    }
    return false;
}

// The faces with serifs, asked for as such, so that a system without them
// gives a serif face rather than a sans.
constexpr bool IsSerifFace(std::string_view face) { return face == "MS Serif"; }

// A word-wrapped text that does not fit its box is set narrower, a step at a
// time, down to this share of its natural width; past that it is cut off
// rather than made unreadable.
inline constexpr int NarrowestTextPercent = 80;

}  // namespace kavro::forms
