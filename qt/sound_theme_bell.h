// The desktop sound theme's window-system bell, played without waiting.
#pragma once

namespace kavro {

// Plays the theme's "bell-window-system" sound; does nothing where the
// system has no sound server or no such sound.
void PlaySoundThemeBell();

}  // namespace kavro
