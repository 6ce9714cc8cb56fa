// Before any window: is there a display to open windows on, and which of
// Qt's platforms draws them best here. Each operating system has its own
// implementation file, chosen by CMake.
#pragma once

#include <string>

namespace kavro {

// False, with the reason for the user in `problem`, when no window can be
// shown. Where the user chose a Qt platform, that choice is trusted.
bool GraphicalSessionAvailable(std::string& problem);

// Picks the platform the windows open on, unless the user chose one: where
// a Wayland session also offers X11 (XWayland), X11, because only there can
// a program centre and place its own windows.
void ChooseWindowPlatform();

}  // namespace kavro
