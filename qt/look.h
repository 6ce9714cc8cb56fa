// What every KAVRO window shares in Qt: the program's look (style, fonts,
// windows as screen readers see them) and fixed-size top-level windows.
#pragma once

#include <QWidget>

#include "forms/form_data.h"

namespace kavro {

// The look of the whole program: font substitutes, the default interface
// font, a style that honours the colours the windows set, and windows that
// screen readers see as windows. Call once, after the QApplication exists.
void ApplyProgramLook();

// Makes `window` a top-level window of `type` with a fixed client area given
// in twips, not resizable, and a title bar with the buttons given: the
// window manager's, or the program's own where no one else draws one
// (qt/title_bar.h).
void MakeFixedWindow(QWidget& window, Qt::WindowType type, int widthTwips, int heightTwips,
                     const forms::TitleBarButtons& buttons);

}  // namespace kavro
