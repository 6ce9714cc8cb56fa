// The faces the windows name, and what stands in for each where a system
// lacks it; and how far a text may be narrowed to fit its box.
//
// Read by: both frontends (Substitutes, NarrowsToFit, NarrowestTextPercent:
// qt/fonts.cpp, qt/form_widgets.cpp, win32/fonts.cpp, win32/form_layout.cpp);
// the Win32 frontend alone (SubstitutesFor, BitmapFaces, IsSerifFace,
// ScriptFace), because GDI picks a face itself where Qt asks fontconfig
// through the substitution list.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "forms/form_data.h"

namespace kavro::forms {

struct FaceSubstitutes {
    std::string_view face;
    // Nearest first; a frontend takes the first one the system has.
    std::span<const std::string_view> substitutes;
};

// The brush-script face of the dialog's title line.
inline constexpr std::string_view ScriptFace = "BrushScript BT";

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
    {ScriptFace, faces::BrushScript},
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

// Whether a control's text is narrowed to fit its box: every word-wrapped
// label, where a substitute face runs wider than the designed one.
constexpr bool NarrowsToFit(const Control& control) {
    return control.kind == Kind::Label && control.wordWrap;
}

}  // namespace kavro::forms
