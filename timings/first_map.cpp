// Starts a program and reports, in one line, how long it took until its
// first top-level window was mapped (milliseconds, from just before the
// program was started), its peak resident memory once that window had
// been up for a moment (kB), and the time of day of the map (seconds since
// the epoch), to set beside a trace of the program. Waits on the X server's
// events, so the waiting costs the measured program no processor time.
//
// A start counts only when its window answers: it must answer the window
// manager's ping (_NET_WM_PING), and with --content it must show more than
// one colour by then. A window that does not exits with status 3, and says
// why on standard error.
// Usage: first_map [--content] PROGRAM [ARGUMENT...]   (on $DISPLAY)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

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

// How long a window may take to answer a ping, on a busy machine.
constexpr auto kPingPatience = std::chrono::seconds(10);

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Waits for a MapNotify of a child of the root: the program's window, or
// the frame a window manager puts it in. None if the program ended first.
xcb_window_t AwaitFirstMap(xcb_connection_t* connection, pid_t pid) {
    const int fd = xcb_get_file_descriptor(connection);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            xcb_window_t mapped = XCB_WINDOW_NONE;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            }
            std::free(event);
            if (mapped != XCB_WINDOW_NONE) return mapped;
        }
        if (xcb_connection_has_error(connection) != 0) return XCB_WINDOW_NONE;
        pollfd ready{fd, POLLIN, 0};
        poll(&ready, 1, 100);
        if (waitpid(pid, nullptr, WNOHANG) == pid) return XCB_WINDOW_NONE;
    }
}

// The program's own window: the mapped one, or the first window inside the
// window manager's frame that says which protocols it speaks.
xcb_window_t ClientOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols) {
    const Owned<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 32),
            nullptr),
        &std::free);
    if (property && property->type != XCB_ATOM_NONE) return window;
    const Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (!tree) return XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t client = ClientOf(connection, children[i], protocols);
        if (client != XCB_WINDOW_NONE) return client;
    }
    return XCB_WINDOW_NONE;
}

// Sends the window manager's ping and waits for the window to send it back
// to the root, as a window whose event loop runs does at once.
bool AnswersPing(xcb_connection_t* connection, const xcb_screen_t* screen, xcb_window_t client) {
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = client;
    xcb_send_event(connection, 0, client, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    const Clock::time_point deadline = Clock::now() + kPingPatience;
    const int fd = xcb_get_file_descriptor(connection);
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            bool answered = false;
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* reply = reinterpret_cast<xcb_client_message_event_t*>(event);
                answered = reply->window == screen->root && reply->data.data32[0] == ping &&
                           reply->data.data32[2] == client;
            }
            std::free(event);
            if (answered) return true;
        }
        if (xcb_connection_has_error(connection) != 0) return false;
        pollfd ready{fd, POLLIN, 0};
        poll(&ready, 1, 100);
    }
    return false;
}

// A window its program has not painted shows the one colour the server
// filled it with.
bool ShowsContent(xcb_connection_t* connection, xcb_window_t client) {
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr),
        &std::free);
    if (!geometry) return false;
    const Owned<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, client, 0, 0,
                                          geometry->width, geometry->height, ~0U),
                            nullptr),
        &std::free);
    if (!image) return false;
    const std::uint8_t* pixels = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    const int pixel = 4;  // the 24-bit visual's pixels, as Xvfb keeps them
    for (int at = pixel; at + pixel <= length; at += pixel) {
        if (std::memcmp(pixels, pixels + at, 3) != 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    const bool content = argc > 1 && std::string_view(argv[1]) == "--content";
    if (content) ++first;
    if (argc <= first) {
        std::fprintf(stderr, "usage: first_map [--content] PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "first_map: no display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The maps of the root's children, and the answers to pings, which a
    // window sends to the root for whoever selected its structure.
    const std::uint32_t events =
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    // A round trip, so that the server applies the mask before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    const xcb_window_t mapped = AwaitFirstMap(connection, pid);
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    const std::chrono::duration<double> mappedAt =
        std::chrono::system_clock::now().time_since_epoch();
    const char* fault = nullptr;
    if (mapped != XCB_WINDOW_NONE) {
        pollfd none{-1, 0, 0};
        poll(&none, 1, kSettleMilliseconds);
        const xcb_window_t client = ClientOf(connection, mapped, Atom(connection, "WM_PROTOCOLS"));
        if (client == XCB_WINDOW_NONE) {
            fault = "names no protocols";
        } else if (!AnswersPing(connection, screen, client)) {
            fault = "does not answer the window manager's ping";
        } else if (content && !ShowsContent(connection, client)) {
            fault = "shows one colour: it was never painted";
        }
    }
    const long peak = PeakResidentKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(connection);
    if (mapped == XCB_WINDOW_NONE) {
        std::fprintf(stderr, "first_map: %s ended without a window\n", argv[first]);
        return 1;
    }
    if (fault != nullptr) {
        std::fprintf(stderr, "first_map: the window of %s %s\n", argv[first], fault);
        return 3;
    }
    std::printf("%.1f %ld %.6f\n", elapsed.count(), peak, mappedAt.count());
    return 0;
}
