// Qt learns that the display server has gone only on the user-interface
// thread, and a measurement holds that thread for three seconds: a program
// whose display was killed under a measurement would go on measuring for
// nobody, and one whose thread never came back would outlive its session.
// So a second thread watches the connection to the display server, without
// reading it, and ends the program where Qt has not done so soon after the
// server hung up.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavro {

// Watches the connection of the platform Qt runs on ("xcb" or "wayland"),
// found among the program's sockets by the server's socket path: where the
// server hangs up and the program is still running a moment later, one line
// goes to standard error and the program ends with status 1. Call once the
// application object has connected. Nothing happens where the connection is
// not a local socket (X11 over TCP) or on other platforms.
void WatchDisplayConnection(std::string_view platformName);

// The parts, for tests.

// The program's descriptor of a Unix stream socket connected to one of
// `paths` (a leading '@' names an abstract socket); -1 where there is none.
int SocketConnectedTo(const std::vector<std::string>& paths);

// Calls `hungUp` on a thread of its own once the peer of `socket` has hung up
// and `grace` has passed since. The socket is neither read nor written, so its
// owner reads it as before.
void WatchForHangUp(int socket, std::chrono::milliseconds grace, std::function<void()> hungUp);

}  // namespace kavro
