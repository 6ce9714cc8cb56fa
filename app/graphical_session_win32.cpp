// A Windows desktop program always has the desktop it was started on.
#include "app/graphical_session.h"

namespace kavro {

bool GraphicalSessionAvailable(std::string&) { return true; }

void ChooseWindowPlatform() {}

}  // namespace kavro
