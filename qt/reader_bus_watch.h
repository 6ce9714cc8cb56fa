// Whether screen readers can still reach the program: on Linux they ask it
// over the accessibility bus, and a reader's grace is pointless once that
// bus has gone. Qt does not notice; the bus's name on the session bus
// shows it. Each platform has its own implementation file, chosen by CMake;
// where there is no such bus, nothing is watched.
#pragma once

#include <functional>

class QObject;

namespace kavro {

// Calls `changed` with false when the accessibility bus goes, with true
// when one comes again, for as long as `owner` lives.
void WatchReaderBus(QObject& owner, std::function<void(bool present)> changed);

}  // namespace kavro
