/*
 * Translates between Qt's colours and palette roles and the plain RGB values of the forms code,
 * which makes the contrast decisions. ApplyColours ties the helpers together: it writes the
 * background into the widget's palette first, then reads that palette back to choose the text
 * colour, so the two steps can't be swapped.
 */
#include "qt/colours.h"

#include <QWidget>

namespace kavro {
namespace {

forms::Rgb8 ToRgb8(const QColor& colour) {
    // Converted first, so that a colour held as HSV, say, gives plain channels; alpha is dropped.
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

QColor FromRgb8(forms::Rgb8 colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

double ContrastRatio(const QColor& a, const QColor& b) {
    return forms::ContrastRatio(ToRgb8(a), ToRgb8(b));
}

QColor ReadableOn(const QColor& text, const QColor& background, double contrast) {
    const forms::Rgb8 readable = forms::ReadableOn(ToRgb8(text), ToRgb8(background), contrast);
    // An unchanged result returns the caller's own QColor, which keeps the alpha and precision
    // that Rgb8 loses.
    if (readable == ToRgb8(text)) return text;
    return FromRgb8(readable);
}

QColor ToQColor(const forms::Colour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QPalette::ColorRole PaletteRole(forms::SchemeRole role) {
    using forms::SchemeRole;
    switch (role) {
        case SchemeRole::WindowFace:
            return QPalette::Window;
        case SchemeRole::WindowText:
            return QPalette::WindowText;
        case SchemeRole::ButtonFace:
            return QPalette::Button;
        case SchemeRole::ButtonText:
            return QPalette::ButtonText;
        case SchemeRole::FieldBackground:
            return QPalette::Base;
        case SchemeRole::FieldText:
            return QPalette::Text;
        case SchemeRole::SelectionText:
            break;
    }
    // Reached by SelectionText, and by a value outside the enum.
    return QPalette::HighlightedText;
}

void ApplyColours(QWidget& widget, const forms::Colour& background, const forms::Colour& text,
                  forms::Surface surface, const forms::Colour& windowBackground) {
    using forms::ColourPart;
    using Source = forms::Colour::Source;
    // Both target roles come from DefaultColour, not from the data: a background taken from
    // another scheme role is still written where this surface paints its own.
    const QPalette::ColorRole backgroundRole =
        PaletteRole(forms::SchemeRoleFor(forms::DefaultColour, ColourPart::Background, surface));
    const QPalette::ColorRole textRole =
        PaletteRole(forms::SchemeRoleFor(forms::DefaultColour, ColourPart::Text, surface));
    if (background.source != Source::Default) {
        const QColor colour = background.source == Source::Fixed
                                  ? ToQColor(background)
                                  : widget.palette().color(PaletteRole(forms::SchemeRoleFor(
                                        background, ColourPart::Background, surface)));
        // Only a surface painted in the Window role has Qt fill it; for others the fill is
        // switched off.
        widget.setAutoFillBackground(backgroundRole == QPalette::Window);
        SetColour(widget, backgroundRole, colour);
    }
    // The background set above stays; only the text role is left untouched.
    if (forms::SchemePairStands(forms::ShownBackground(background, surface, windowBackground),
                                text)) {
        return;
    }
    // Fetched after the background was set, so backgroundRole gives the new colour.
    const QPalette& palette = widget.palette();
    const QColor schemeText =
        palette.color(PaletteRole(forms::SchemeRoleFor(text, ColourPart::Text, surface)));
    const forms::Rgb8 shown =
        forms::TextColour(text, ToRgb8(palette.color(backgroundRole)), ToRgb8(schemeText));
    SetColour(widget, textRole, FromRgb8(shown));
}

}  // namespace kavro
