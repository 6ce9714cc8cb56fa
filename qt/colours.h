// Colours in Qt's terms: a palette role set on one widget, a control's
// colours from the window data, and the shared rules of forms/contrast.h on
// QColor.
#pragma once

#include <QColor>
#include <QPalette>

#include "forms/contrast.h"
#include "forms/form_data.h"
#include "forms/scheme_colours.h"

class QWidget;

namespace kavro {

// Gives one colour role of the widget's palette a colour of its own.
void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

double ContrastRatio(const QColor& a, const QColor& b);

// `text` where it reads on `background` (4.5:1 or better, or `contrast`),
// else black or white, whichever reads better.
QColor ReadableOn(const QColor& text, const QColor& background,
                  double contrast = forms::TextContrast);

// A colour the data fixes, as Qt's.
QColor ToQColor(const forms::Colour& colour);

// The palette role of a scheme colour.
QPalette::ColorRole PaletteRole(forms::SchemeRole role);

// Gives a widget that paints itself as `surface` the data's background and
// text colours, in the palette roles the shared rules name, on a window of
// `windowBackground`. The text takes forms::TextColour on the background
// shown, so a scheme's text never lands unreadable on a fixed background.
void ApplyColours(QWidget& widget, const forms::Colour& background, const forms::Colour& text,
                  forms::Surface surface, const forms::Colour& windowBackground);

}  // namespace kavro
