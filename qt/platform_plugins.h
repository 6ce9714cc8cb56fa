// The platforms Qt could load, asked before any display is opened: so that
// a platform the user names that is not installed is caught before Qt
// aborts on it.
#pragma once

#include <string>
#include <vector>

namespace kavro {

// The names of the installed platform plugins ("xcb", "wayland", ...), as
// QT_QPA_PLATFORM and -platform name them, from the plugins' own metadata.
std::vector<std::string> InstalledPlatforms();

}  // namespace kavro
