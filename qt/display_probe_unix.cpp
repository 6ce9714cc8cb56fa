// X11 answers through xcb, with the user's authority, in a child process
// that can be given up on; a Wayland compositor answers on its Unix socket,
// under XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a full path, or through
// the socket it passed in WAYLAND_SOCKET; on its socket it is also asked
// whether it draws title bars.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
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

// How long a display is given to answer. A server that accepts the
// connection and then says nothing, or too little, would otherwise hold the
// program before its first window.
constexpr std::chrono::milliseconds kAnswerLimit{2000};

// xcb_connect waits as long as the server takes to send its whole setup, so
// it is tried in a child process, given up on after the limit. The child
// writes nowhere: libxcb writes a server's refusal ("Authorization
// required, ...") on standard error, and the probe asks quietly. Only used
// before any thread starts.
bool X11Answers() {
    if (Variable("DISPLAY").empty()) return false;
    int answer[2];
    if (::pipe2(answer, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(answer[0]);
        ::close(answer[1]);
        return false;
    }
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) ::dup2(nothing, STDERR_FILENO);
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const char accepted = xcb_connection_has_error(connection) == 0 ? 1 : 0;
        [[maybe_unused]] const ssize_t written = ::write(answer[1], &accepted, 1);
        ::_exit(0);
    }
    ::close(answer[1]);
    char accepted = 0;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{answer[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::max(left.count(), 0L)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 1 && ::read(answer[0], &accepted, 1) != 1) accepted = 0;
        break;
    }
    ::close(answer[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return accepted == 1;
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
    // A compositor answers in its own protocol: a socket that accepts and
    // then says nothing or something else is no compositor.
    AnsweringDisplays answer;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        const auto globals = AnnouncedGlobals(socket, kAnswerLimit);
        answer.wayland = globals.has_value();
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
