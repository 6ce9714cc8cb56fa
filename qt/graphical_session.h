// Before any window: what the program's arguments ask for, whether there is
// a display to open windows on, and which of Qt's platforms draws them best.
//
// Data flow: main's arguments -> WithoutToolkitOptions -> anything left is
// the command line's; nothing left -> ProbeDisplays -> ChooseWindowPlatform
// -> QApplication, or the reason on standard error.
#pragma once

#include "qt/window_platform.h"

class QGuiApplication;

namespace kavro {

// Tells a session manager that the program keeps no state to restore:
// KAVRO starts afresh every time.
void DeclineSessionRestore(QGuiApplication& application);

}  // namespace kavro
