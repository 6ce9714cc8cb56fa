// The platform the windows open on, chosen from the program's arguments, the
// environment and the displays that answer, before Qt opens any display.
// Plain C++: the decision needs no toolkit, only its answer goes to Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qt/display_probe.h"

namespace kavro {

// The arguments without Qt's own standard options (-platform NAME,
// -session ID, -style NAME, -reverse and the like, with one or two dashes),
// which every Qt program takes and which open the windows as usual.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments);

// Where the windows open, decided before Qt opens any display.
struct WindowPlatform {
    bool available = false;
    std::string problem;                 // for the user, when not available
    std::vector<std::string> arguments;  // to add to QApplication's
    // For the user, when the windows open elsewhere than the user asked.
    std::string note;
};

// The platform that draws the windows best, among the displays that answer:
// on a Wayland session, Wayland itself, sharp at every output scale (X11
// through XWayland is drawn at scale 1 and enlarged by the compositor), and
// X11 only as its fallback; X11 where it alone answers. A platform the user
// chose with -platform is trusted and left alone; so is QT_QPA_PLATFORM
// where one of the platforms it lists is among `installedPlatforms` (Qt's
// plugin names) and, for X11 and Wayland, its display answers. Otherwise Qt
// would abort: the user is told, and the windows open where they best can.
// The environment, which started programs inherit, is never changed.
WindowPlatform ChooseWindowPlatform(const std::vector<std::string>& arguments,
                                    const AnsweringDisplays& answering,
                                    const std::vector<std::string>& installedPlatforms);

// Whether the program draws its windows' title bars itself: on Wayland (Qt's
// `platformName`), where the compositor draws none, unless the user set
// Qt's own choice of title bars (QT_WAYLAND_DECORATION, or
// QT_WAYLAND_DISABLE_WINDOWDECORATION for none at all).
bool ProgramDrawsTitleBars(std::string_view platformName, const AnsweringDisplays& answering);

}  // namespace kavro
