// Which of the colour scheme's colours shows a colour of the window data
// that the data does not fix, and when a control's pair is left as the
// scheme paints it. Each frontend turns a role into its toolkit's one
// (a palette role, a system colour) and decides nothing further.
#pragma once

#include <cstdint>

#include "forms/form_data.h"

namespace kavro::forms {

// What a control paints itself as, in a scheme's terms.
enum class Surface : std::uint8_t {
    Window,  // the face of a window, and the labels, frames and pictures on it
    Button,  // a push button's face
    Field,   // a text box or a list: where the user types or chooses
};

constexpr Surface SurfaceOf(Kind kind) {
    switch (kind) {
        case Kind::PushButton:
        case Kind::GraphicalButton:
            return Surface::Button;
        case Kind::TextBox:
        case Kind::ListBox:
            return Surface::Field;
        case Kind::Label:
        case Kind::Frame:
        case Kind::Image:
        case Kind::PictureBox:
            break;
    }
    return Surface::Window;
}

enum class ColourPart : std::uint8_t { Background, Text };

// The scheme's colours the windows use.
enum class SchemeRole : std::uint8_t {
    WindowFace,
    WindowText,
    ButtonFace,
    ButtonText,
    FieldBackground,
    FieldText,
    SelectionText,  // the text on a selection
};

// The scheme's colour for `colour` as `part` of a `surface`: the one the
// data names, else the surface's own. For a colour the data fixes, the one
// that stands in for it where the scheme rules (a high-contrast scheme).
SchemeRole SchemeRoleFor(const Colour& colour, ColourPart part, Surface surface);

// The background shown behind a control: its own, or where it has none and
// lies on the window's face (a label, a frame, a picture), the window's. A
// button or a field without one keeps the scheme's face for it.
Colour ShownBackground(const Colour& own, Surface surface, const Colour& windowBackground);

// Whether the scheme paints the control as it is: its background shown is
// the scheme's, and its text the scheme's own for it, a pair the scheme made
// to read together. Otherwise the frontend sets both, the text by
// forms::TextColour.
bool SchemePairStands(const Colour& shownBackground, const Colour& text);

}  // namespace kavro::forms
