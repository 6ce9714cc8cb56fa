// What every KAVRO window shares: the unit its layout is written in, the
// fonts it asks for, its colours, and the way a window is shown at most once.
//
// Layouts are written in twips, as the windows were designed, and pass
// through TwipsToPixels into Qt's device-independent pixels; Qt then scales
// the whole window on high-DPI screens.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "forms/placement.h"
#include "forms/units.h"

class QLabel;

namespace kavro {

// A rectangle given in twips, in pixels.
QRect TwipsRect(int left, int top, int width, int height);

// Gives one colour role of the widget's palette a colour of its own.
void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), as accessibility guidelines measure it.
double ContrastRatio(const QColor& a, const QColor& b);

// `text` where it reads well on `background` (4.5:1 or better), else black
// or white, whichever reads better: a colour scheme may pair a system text
// colour with a background it never meant.
QColor ReadableOn(const QColor& text, const QColor& background);

// A font by face name, point size and weight.
QFont MakeFont(const QString& face, double points, bool bold);

// Where a face the windows name is missing (on systems other than Windows),
// Qt falls back to a free face of the same metrics and feel.
void RegisterFontSubstitutes();

// The look of the whole program: font substitutes, the default interface
// font, a style that honours the colours the windows set, and windows that
// screen readers see as windows. Call once, after the QApplication exists.
void ApplyProgramLook();

// Makes `window` a top-level window of `type` with a fixed client area given
// in twips: not resizable, a close box, no minimise or maximise button.
void MakeFixedWindow(QWidget& window, Qt::WindowType type, int widthTwips, int heightTwips);

// Narrows the letter spacing of a word-wrapped label, a step at a time, until
// its whole text fits its box. Where a substitute face runs wider than the
// one the layout was made for, the last line would otherwise be cut off.
void TightenToFit(QLabel& label);

// A Qt rectangle as the shared placement's.
forms::ScreenRect ToScreenRect(const QRect& rect);

// Places a top-level window so that it is centred on the screen, frame and all.
void CentreOnScreen(QWidget& window);

// Shows the window held in `slot`, making it first with `create` when there
// is none. A window made here is deleted when it is closed, which empties
// the slot; an open one is only brought to the front, unminimised.
template <typename Window, typename Create>
void ShowOnce(QPointer<Window>& slot, Create create) {
    if (!slot) {
        slot = create();
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Brought to the front means visible, also after the user minimised it.
    slot->setWindowState(slot->windowState() & ~Qt::WindowMinimized);
    slot->show();
    slot->raise();
    slot->activateWindow();
}

}  // namespace kavro
