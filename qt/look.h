// What every KAVRO window shares in Qt: the program's look (style, fonts,
// windows as screen readers see them) and fixed-size top-level windows.
#pragma once

#include <QWidget>

namespace kavro {

// The look of the whole program: font substitutes, the default interface
// font, a style that honours the colours the windows set, and windows that
// screen readers see as windows. Call once, after the QApplication exists.
void ApplyProgramLook();

// Makes `window` a top-level window of `type` with a fixed client area given
// in twips: not resizable, a close box, no minimise or maximise button; with
// a dialog's frame (no window menu button) where `dialogFrame` says so.
void MakeFixedWindow(QWidget& window, Qt::WindowType type, int widthTwips, int heightTwips,
                     bool dialogFrame = false);

}  // namespace kavro
