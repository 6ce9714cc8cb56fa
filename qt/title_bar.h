// Title bars the program draws itself, where the compositor draws none
// (weston, GNOME's mutter): Qt's own title bar there offers minimise and
// maximise on every window, whatever the window's flags say, and these
// windows have neither.
//
// Data flow: ProbeDisplays -> ProgramDrawsTitleBars (qt/graphical_session.h)
//            -> DrawTitleBars, once, before the first window
//            -> AddTitleBar on every window: frameless, with a bar of the
//               buttons forms::TitleBarOf gives its border.
#pragma once

#include "forms/form_data.h"

class QWidget;

namespace kavro {

// Whether the windows made from now on get a title bar of the program's own.
void DrawTitleBars(bool draw);

// Where DrawTitleBars(true) was called: makes `window` frameless and puts a
// title bar along its top, with its icon and title and only the `buttons`
// given; the window's content moves below it (a layout's through the
// window's contents margins, placed controls by ClientTop). A fixed-size
// window grows by the bar. Nothing otherwise. Call before the window is
// first shown.
void AddTitleBar(QWidget& window, const forms::TitleBarButtons& buttons);

// How far below its top edge the window's content begins: the height of the
// program's title bar, or 0 where it has none.
int ClientTop(const QWidget& window);

}  // namespace kavro
