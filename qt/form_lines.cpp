/*
 * Fills each line and each side of an outline as a solid rectangle, lines first, so that an
 * outline covers a line it crosses.
 */
#include "qt/form_lines.h"

#include <QPainter>

#include "forms/lines.h"
#include "forms/units.h"
#include "qt/colours.h"

namespace kavro {
namespace {

QRect ToQRect(const forms::PixelRect& band) {
    return QRect(band.left, band.top, band.width, band.height);
}

}  // namespace

void PaintLines(QPainter& painter, const forms::Window& form) {
    for (const forms::Line& line : form.lines) {
        // LineBand may give no rectangle for a line; that line is then skipped.
        if (const auto band = forms::LineBand(line, forms::StandardDpi)) {
            painter.fillRect(ToQRect(*band), ToQColor(line.colour));
        }
    }
    for (const forms::Outline& outline : form.outlines) {
        for (const forms::PixelRect& side : forms::OutlineBands(outline, forms::StandardDpi)) {
            painter.fillRect(ToQRect(side), ToQColor(outline.colour));
        }
    }
}

}  // namespace kavro
