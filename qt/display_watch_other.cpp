// Systems without X11 or Wayland: Qt's own platform reports its display's
// loss itself.
#include "qt/display_watch.h"

namespace kavro {

void WatchDisplayConnection(std::string_view /*platformName*/) {}

}  // namespace kavro
