// Which of the displays the environment names answers, asked before Qt opens
// any: so that the windows never ask for a platform that is not there, and
// the user reads one plain reason instead of Qt's plugin warnings.
#pragma once

#include <string>

namespace kavro {

struct AnsweringDisplays {
    bool x11 = false;      // the X server named in DISPLAY accepts us
    bool wayland = false;  // the compositor named in WAYLAND_DISPLAY accepts us
    // That compositor was asked, and draws no title bars for its clients:
    // it offers no xdg-decoration manager, so Qt would draw its own.
    bool waylandDrawsNoTitleBars = false;
};

// Connects to each display the environment names, and closes again.
AnsweringDisplays ProbeDisplays();

// The path of the socket of the compositor named in WAYLAND_DISPLAY, under
// XDG_RUNTIME_DIR unless it is a full path; empty where none is named.
std::string WaylandSocketPath();

}  // namespace kavro
