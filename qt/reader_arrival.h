// A screen reader that arrives while a control of the program already holds
// the focus. Qt links the program to the reader only once the desktop's
// accessibility bus has answered, and from then on tells it of changes
// alone: where that answer comes after the first window took the focus (now
// and then on a busy machine), the reader would never hear where the focus
// is until it moves. The control is told to it then.
#pragma once

namespace kavro {

// Once, after the application object exists.
void TellArrivingReadersTheFocus();

}  // namespace kavro
