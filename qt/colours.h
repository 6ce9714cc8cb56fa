// Colours in Qt's terms: a palette role set on one widget, and the shared
// contrast rule of forms/contrast.h on QColor.
#pragma once

#include <QColor>
#include <QPalette>

#include "forms/contrast.h"

class QWidget;

namespace kavro {

// Gives one colour role of the widget's palette a colour of its own.
void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

double ContrastRatio(const QColor& a, const QColor& b);

// `text` where it reads on `background` (4.5:1 or better, or `contrast`),
// else black or white, whichever reads better.
QColor ReadableOn(const QColor& text, const QColor& background,
                  double contrast = forms::TextContrast);

}  // namespace kavro
