// Windows reads a fixed window's buttons and a tool window's taskbar state
// from Qt's flags: nothing more to ask.
#include "ui/window_manager_hints.h"

namespace kavro {

void AskForCloseBoxOnly(QWidget&) {}

void KeepOffTaskbar(QWidget&) {}

}  // namespace kavro
