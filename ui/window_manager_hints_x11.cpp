// On X11, Qt asks for resizing in the Motif hints of every window and has no
// flag for the taskbar state, so both are written here as properties of the
// native window before it is mapped. Elsewhere (Wayland, offscreen) nothing
// is written.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/window_manager_hints.h"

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

}  // namespace

void AskForCloseBoxOnly(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    // flags, functions, decorations, input mode, status
    constexpr std::uint32_t kFunctionsAndDecorations = 0x1 | 0x2;
    constexpr std::uint32_t kMove = 0x4, kClose = 0x20;
    constexpr std::uint32_t kBorder = 0x2, kTitle = 0x8, kMenu = 0x10;
    const std::array<std::uint32_t, 5> hints{kFunctionsAndDecorations, kMove | kClose,
                                             kBorder | kTitle | kMenu, 0, 0};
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

}  // namespace kavro
