// Systems whose fonts fontconfig describes: its configuration and caches are
// loaded once per process, and later callers (Qt) find them loaded.
#include <fontconfig/fontconfig.h>

#include "qt/warm_up.h"

namespace kavro {

void ReadFontConfiguration() { FcInit(); }

}  // namespace kavro
