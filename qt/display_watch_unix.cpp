#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

#include "qt/display_probe.h"
#include "qt/display_watch.h"

namespace kavro {
namespace {

using namespace std::chrono_literals;

// Long enough for Qt to report a broken connection itself, as it does
// whenever its thread is free; short enough that a held thread still ends
// within a second.
constexpr auto QtsOwnReport = 300ms;

// The local X server's sockets for DISPLAY, ":N", ":N.S" or "unix:N": the
// abstract one Linux offers first and the one in the file system. None for a
// server reached over the network.
std::vector<std::string> X11SocketPaths() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) return {};
    std::string_view name(display);
    if (name.starts_with("unix:")) name.remove_prefix(4);
    if (!name.starts_with(':')) return {};
    name.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end == name.data()) return {};
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    std::string abstract(1, '@');
    abstract.append(path);
    return {abstract, path};
}

// The name a Unix socket's peer is bound to, abstract ones marked with '@';
// empty for any other socket.
std::string PeerName(int descriptor) {
    sockaddr_un address{};
    socklen_t length = sizeof(address);
    if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    if (address.sun_family != AF_UNIX || length <= offsetof(sockaddr_un, sun_path)) return {};
    const std::string_view path(
        address.sun_path,
        std::min<std::size_t>(length - offsetof(sockaddr_un, sun_path), sizeof(address.sun_path)));
    if (path.front() != '\0') return std::string(path.substr(0, path.find('\0')));
    std::string abstract(1, '@');
    abstract.append(path.substr(1));
    return abstract;
}

void EndForLostDisplay() {
    static constexpr char Line[] = "kavro: the connection to the display server broke\n";
    // Nothing else is safe while the user-interface thread may be anywhere:
    // the message as one write, and the end without the exit handlers.
    if (::write(STDERR_FILENO, Line, sizeof(Line) - 1) < 0) {
        // Standard error is gone too: the status says it.
    }
    ::_exit(1);
}

}  // namespace

int SocketConnectedTo(const std::vector<std::string>& paths) {
    if (paths.empty()) return -1;
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (descriptors == nullptr) return -1;
    int found = -1;
    while (const dirent* entry = ::readdir(descriptors)) {
        int descriptor = -1;
        const char* name = entry->d_name;
        const auto [end, error] = std::from_chars(name, name + std::strlen(name), descriptor);
        if (error != std::errc() || *end != '\0' || descriptor == ::dirfd(descriptors)) continue;
        int type = 0;
        socklen_t typeLength = sizeof(type);
        if (::getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 ||
            type != SOCK_STREAM) {
            continue;
        }
        if (std::ranges::find(paths, PeerName(descriptor)) != paths.end()) {
            found = descriptor;
            break;
        }
    }
    ::closedir(descriptors);
    return found;
}

void WatchForHangUp(int socket, std::chrono::milliseconds grace, std::function<void()> hungUp) {
    std::thread([socket, grace, hungUp = std::move(hungUp)] {
        // No event asked for: poll reports only a hang-up or an error, and
        // the data on the connection stays its owner's to read.
        pollfd watched{.fd = socket, .events = 0, .revents = 0};
        while (true) {
            const int ready = ::poll(&watched, 1, -1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0 || (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) break;
        }
        std::this_thread::sleep_for(grace);
        hungUp();
    }).detach();
}

void WatchDisplayConnection(std::string_view platformName) {
    std::vector<std::string> paths;
    if (platformName == "xcb") paths = X11SocketPaths();
    if (platformName == "wayland") {
        const std::string path = WaylandSocketPath();
        if (!path.empty()) paths.push_back(path);
    }
    const int socket = SocketConnectedTo(paths);
    if (socket >= 0) WatchForHangUp(socket, QtsOwnReport, &EndForLostDisplay);
}

}  // namespace kavro
