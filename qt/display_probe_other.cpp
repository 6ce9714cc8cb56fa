// Systems without X11 or Wayland: Qt's own platform needs no probe.
#include "qt/display_probe.h"

namespace kavro {

AnsweringDisplays ProbeDisplays() { return {}; }

std::string WaylandSocketPath() { return {}; }

}  // namespace kavro
