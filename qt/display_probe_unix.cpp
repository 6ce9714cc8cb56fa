// X11 answers through xcb, with the user's authority; a Wayland compositor
// answers on its Unix socket, under XDG_RUNTIME_DIR unless WAYLAND_DISPLAY
// is a full path, or through the socket it passed in WAYLAND_SOCKET; on its
// socket it is also asked whether it draws title bars.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qt/display_probe.h"
#include "qt/wayland_globals.h"

namespace kavro {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Standard error led to /dev/null while it lives: libxcb writes an X
// server's refusal there ("Authorization required, ..."), and the probe
// asks quietly. Only used before any thread starts.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) {
            ::dup2(nothing, STDERR_FILENO);
            ::close(nothing);
        }
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

bool X11Answers() {
    if (Variable("DISPLAY").empty()) return false;
    const QuietStandardError quiet;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// Whether the compositor accepts us, and, where it answers the question,
// whether it draws title bars for its clients. A socket passed in
// WAYLAND_SOCKET is Qt's to use once, and is not asked.
AnsweringDisplays WaylandAnswers() {
    if (!Variable("WAYLAND_SOCKET").empty()) return {.wayland = true};
    const std::string path = WaylandSocketPath();
    if (path.empty()) return {};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return {};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return {};
    AnsweringDisplays answer;
    answer.wayland =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (answer.wayland) {
        using namespace std::chrono_literals;
        const auto globals = AnnouncedGlobals(socket, 500ms);
        answer.waylandDrawsNoTitleBars =
            globals && std::find(globals->begin(), globals->end(), "zxdg_decoration_manager_v1") ==
                           globals->end();
    }
    ::close(socket);
    return answer;
}

}  // namespace

std::string WaylandSocketPath() {
    std::string name = Variable("WAYLAND_DISPLAY");
    if (name.empty() || name.front() == '/') return name;
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + name;
}

AnsweringDisplays ProbeDisplays() {
    AnsweringDisplays answering = WaylandAnswers();
    answering.x11 = X11Answers();
    return answering;
}

}  // namespace kavro
