// Starts a program and reports, in one line, how long it took until its
// first top-level window was mapped (milliseconds, from just before the
// program was started), its peak resident memory once that window had
// been up for a moment (kB), and the time of day of the map (seconds since
// the epoch), to set beside a trace of the program. Waits on the X server's events, so the waiting
// costs the measured program no processor time.
// Usage: first_map PROGRAM [ARGUMENT...]   (on $DISPLAY)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// How long the window stays up before the memory is read: long enough for
// its first paint.
constexpr int kSettleMilliseconds = 500;

long PeakResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Waits for a MapNotify of a child of the root: the program's window, or
// the frame a window manager puts it in. False if the program ended first.
bool AwaitFirstMap(xcb_connection_t* connection, pid_t pid) {
    const int fd = xcb_get_file_descriptor(connection);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped) return true;
        }
        if (xcb_connection_has_error(connection) != 0) return false;
        pollfd ready{fd, POLLIN, 0};
        poll(&ready, 1, 100);
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_map PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "first_map: no display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    // A round trip, so that the server applies the mask before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const bool mapped = AwaitFirstMap(connection, pid);
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    const std::chrono::duration<double> mappedAt =
        std::chrono::system_clock::now().time_since_epoch();
    if (mapped) {
        pollfd none{-1, 0, 0};
        poll(&none, 1, kSettleMilliseconds);
    }
    const long peak = PeakResidentKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(connection);
    if (!mapped) {
        std::fprintf(stderr, "first_map: %s ended without a window\n", argv[1]);
        return 1;
    }
    std::printf("%.1f %ld %.6f\n", elapsed.count(), peak, mappedAt.count());
    return 0;
}
