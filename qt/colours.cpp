/*
 * Puts the window data's colours into widget palettes, leaving the contrast arithmetic to
 * forms/contrast.h. Colours go to that code as 8-bit RGB and come back as opaque QColors.
 * ApplyColours sets the background first, because the text is then judged against whatever the
 * palette holds by that time.
 */
#include "qt/colours.h"

#include <QWidget>

namespace kavro {
namespace {

// Alpha is dropped, so a translucent colour is judged as if it were opaque.
forms::Rgb8 ToRgb8(const QColor& colour) {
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
    // An unchanged answer returns the caller's own QColor, with the alpha and colour model that
    // the trip through 8 bits loses.
    if (readable == ToRgb8(text)) return text;
    return FromRgb8(readable);
}

QColor ToQColor(const forms::Colour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

void ApplyColours(QWidget& widget, const forms::Colour& background, const forms::Colour& text,
                  QPalette::ColorRole backgroundRole, QPalette::ColorRole textRole) {
    using Source = forms::Colour::Source;
    if (background.source == Source::Fixed) {
        // Qt fills the widget itself only for the Window role; with another role, such as Base,
        // the widget's own painting has to use the colour.
        widget.setAutoFillBackground(backgroundRole == QPalette::Window);
        SetColour(widget, backgroundRole, ToQColor(background));
    }
    // Both of the scheme's own: its pair reads as it is.
    if (background.source != Source::Fixed && text.source == Source::Default) return;
    // Read only after the background is set, so that backgroundRole already gives a fixed colour
    // here.
    const QPalette& palette = widget.palette();
    const QPalette::ColorRole schemeRole = text.source == Source::SystemHighlightText
                                               ? QPalette::HighlightedText
                                           : text.source == Source::SystemWindow ? QPalette::Base
                                                                                 : textRole;
    const QColor schemeText = palette.color(schemeRole);
    const forms::Rgb8 shown =
        forms::TextColour(text, ToRgb8(palette.color(backgroundRole)), ToRgb8(schemeText));
    SetColour(widget, textRole, FromRgb8(shown));
}

}  // namespace kavro
