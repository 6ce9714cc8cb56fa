// A POSIX program inherits its standard streams from whatever started it.
#include "cli/console.h"

namespace kavro {

void AttachToParentConsole() {}

}  // namespace kavro
