// On X11, Qt asks for resizing in the Motif hints of every window and has no
// flag for the taskbar state, so both are written here as properties of the
// native window before it is mapped. Elsewhere (Wayland, offscreen) nothing
// is written.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "qt/window_manager_hints.h"

namespace kavro {
namespace {

xcb_connection_t* X11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(std::char_traits<char>::length(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Whether the running window manager lists `feature` as supported.
bool WindowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool supported = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        supported = std::find(atoms, atoms + count, feature) != atoms + count;
    }
    std::free(reply);
    return supported;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = reply ? reply->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    std::free(reply);
    return root;
}

}  // namespace

void AskForCloseBoxOnly(QWidget& window, bool dialogFrame) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    // flags, functions, decorations, input mode, status
    constexpr std::uint32_t kFunctionsAndDecorations = 0x1 | 0x2;
    constexpr std::uint32_t kMove = 0x4, kClose = 0x20;
    constexpr std::uint32_t kBorder = 0x2, kTitle = 0x8, kMenu = 0x10;
    const std::array<std::uint32_t, 5> hints{kFunctionsAndDecorations, kMove | kClose,
                                             kBorder | kTitle | (dialogFrame ? 0 : kMenu), 0, 0};
    const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), motif, motif, 32, hints.size(),
                        hints.data());
    xcb_flush(connection);
}

void KeepOffTaskbar(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    // Written while the window is unmapped, as the window manager reads it
    // when mapping; Qt keeps states it did not set itself.
    const std::array<xcb_atom_t, 2> states{Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
                        Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, states.size(),
                        states.data());
    xcb_flush(connection);
}

QMargins ExpectedFrameMargins(QWidget& window) {
    // Every KAVRO window asks for the same decorations, so the window
    // manager's first answer holds for all of them: only the first window
    // waits, and only as long as the window manager takes to answer. One
    // that never answers is not asked again.
    enum class Known { NotYet, Margins, NoAnswer };
    static Known known = Known::NotYet;
    static QMargins deviceMargins;
    const double ratio = window.devicePixelRatioF();
    const auto inPlacingUnits = [ratio] {
        // Device pixels, while Qt places windows in device-independent ones.
        return QMargins(qRound(deviceMargins.left() / ratio), qRound(deviceMargins.top() / ratio),
                        qRound(deviceMargins.right() / ratio),
                        qRound(deviceMargins.bottom() / ratio));
    };
    if (known == Known::Margins) return inPlacingUnits();
    if (known == Known::NoAnswer) return {};

    xcb_connection_t* connection = X11Connection();
    if (!connection) return {};
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = RootOf(connection, id);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !WindowManagerSupports(connection, root, request)) {
        known = Known::NoAnswer;
        return {};
    }

    // The window manager answers by setting _NET_FRAME_EXTENTS on the
    // unmapped window: left, right, top, bottom.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < deadline) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            deviceMargins = QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                                     static_cast<int>(sides[1]), static_cast<int>(sides[3]));
            std::free(reply);
            known = Known::Margins;
            return inPlacingUnits();
        }
        std::free(reply);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    known = Known::NoAnswer;
    return {};
}

}  // namespace kavro
