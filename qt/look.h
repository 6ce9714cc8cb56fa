// What every KAVRO window shares in Qt: the program's look (style, fonts,
// windows as screen readers see them), fixed-size top-level windows, and the
// way a window is shown at most once.
#pragma once

#include <QPointer>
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
