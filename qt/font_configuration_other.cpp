// Systems without fontconfig: Qt reads the fonts through the platform's own
// means, with nothing to load in advance.
#include "qt/warm_up.h"

namespace kavro {

void ReadFontConfiguration() {}

}  // namespace kavro
