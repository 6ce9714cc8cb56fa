// Keeps the program's windows where the user can reach them when the screens
// change: a screen unplugged under a window, or made smaller, leaves the
// window at a place no screen shows, and Qt gives it another screen without
// moving it there.
#pragma once

class QGuiApplication;

namespace kavro {

// From now on, after every change of the screens, each shown window whose
// title bar no screen shows any more is centred on the screen it now
// belongs to.
void KeepWindowsOnScreens(QGuiApplication& application);

}  // namespace kavro
