#include "forms/scheme_colours.h"

namespace kavro::forms {

SchemeRole SchemeRoleFor(const Colour& colour, ColourPart part, Surface surface) {
    switch (colour.source) {
        case Colour::Source::SystemWindow:
            return SchemeRole::FieldBackground;
        case Colour::Source::SystemHighlightText:
            return SchemeRole::SelectionText;
        case Colour::Source::Default:
        case Colour::Source::Fixed:
            break;
    }
    const bool text = part == ColourPart::Text;
    switch (surface) {
        case Surface::Button:
            return text ? SchemeRole::ButtonText : SchemeRole::ButtonFace;
        case Surface::Field:
            return text ? SchemeRole::FieldText : SchemeRole::FieldBackground;
        case Surface::Window:
            break;
    }
    return text ? SchemeRole::WindowText : SchemeRole::WindowFace;
}

Colour ShownBackground(const Colour& own, Surface surface, const Colour& windowBackground) {
    if (own.source != Colour::Source::Default || surface != Surface::Window) return own;
    return windowBackground;
}

bool SchemePairStands(const Colour& shownBackground, const Colour& text) {
    return shownBackground.source != Colour::Source::Fixed &&
           text.source == Colour::Source::Default;
}

}  // namespace kavro::forms
