// X11 and Wayland sessions announce themselves in the environment.
#include <cstdlib>

#include "qt/graphical_session.h"

namespace kavro {
namespace {

// A variable set to the empty string counts as unset.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool GraphicalSessionAvailable(std::string& problem) {
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return true;
    problem =
        "KAVRO needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set "
        "(for a measurement without windows: kavro --score).";
    return false;
}

void ChooseWindowPlatform() {
    if (IsSet("QT_QPA_PLATFORM")) return;
    // With both displays offered, xcb is preferred. The final 1 lets setenv replace a
    // QT_QPA_PLATFORM that exists but is empty, which the check above lets through.
    if (IsSet("WAYLAND_DISPLAY") && IsSet("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 1);
}

}  // namespace kavro
