// The window data's lines and outlines on a Qt window, in the pixels
// forms/lines.h gives at 96 dpi: Qt scales them with the screen.
#pragma once

#include "forms/form_data.h"

class QPainter;

namespace kavro {

// Draws the window's lines and outlines, which lie below its controls.
void PaintLines(QPainter& painter, const forms::Window& form);

}  // namespace kavro
