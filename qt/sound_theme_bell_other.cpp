// Systems without libcanberra: the platform's own beep is all there is.
#include "qt/sound_theme_bell.h"

namespace kavro {

void PlaySoundThemeBell() {}

}  // namespace kavro
