// The load signal where no hook replaces it: the platform's own beep where
// it has one (X11 rings the X bell), and the desktop sound theme's bell
// where it has none (Wayland has no bell request).
#pragma once

#include <QStringView>

namespace kavro {

enum class BellSource { PlatformBeep, SoundTheme };

// Where the bell of a Qt platform, by its name, comes from.
BellSource BellFor(QStringView platformName);

// Rings the bell of the platform the windows are on. Silent where there is
// no sound server, as a muted bell is.
void RingSystemBell();

}  // namespace kavro
