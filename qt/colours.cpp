#include "qt/colours.h"

#include <QWidget>

namespace kavro {
namespace {

forms::Rgb8 ToRgb8(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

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
    if (readable == ToRgb8(text)) return text;
    return QColor(readable.red, readable.green, readable.blue);
}

}  // namespace kavro
