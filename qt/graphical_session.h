// Before any window: what the program's arguments ask for, whether there is
// a display to open windows on, and which of Qt's platforms draws them best.
//
// Data flow: main's arguments -> WithoutToolkitOptions -> anything left is
// the command line's; nothing left -> GraphicalSessionAvailable ->
// WindowPlatformArguments -> QApplication.
#pragma once

#include <string>
#include <vector>

class QGuiApplication;

namespace kavro {

// The arguments without Qt's own standard options (-platform NAME,
// -session ID, -style NAME, -reverse and the like, with one or two dashes),
// which every Qt program takes and which open the windows as usual.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments);

// False, with the reason for the user in `problem`, when no window can be
// shown. Where the user chose a Qt platform, in the environment or with
// -platform, that choice is trusted.
bool GraphicalSessionAvailable(const std::vector<std::string>& arguments, std::string& problem);

// What to add to the arguments given to QApplication so that the windows
// open on the platform that draws them best, unless the user chose one: on
// a Wayland session that also offers X11 (XWayland), X11, because only
// there can a program centre and place its own windows, and Wayland where
// X11 cannot be opened. Only KAVRO's own windows are affected: the
// environment, which started programs inherit, stays as the user had it.
std::vector<std::string> WindowPlatformArguments(const std::vector<std::string>& arguments);

// Tells a session manager that the program keeps no state to restore:
// KAVRO starts afresh every time.
void DeclineSessionRestore(QGuiApplication& application);

}  // namespace kavro
