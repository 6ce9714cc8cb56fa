// What a window asks of the window manager beyond Qt's own flags. Each
// platform has its own implementation file, chosen by CMake; on platforms
// where Qt's flags already say it all, the calls do nothing.
#pragma once

class QWidget;

namespace kavro {

// Asks for a title bar with a system menu and a close box only: no
// minimise, maximise or resize. Call after the window's flags are set and
// before it is first shown.
void AskForCloseBoxOnly(QWidget& window);

// Keeps the window off the taskbar and the pager. Call before it is first
// shown.
void KeepOffTaskbar(QWidget& window);

}  // namespace kavro
