// On X11, Qt asks for resizing in the Motif hints of every window and has no
// flag for the taskbar state, so both are written here as properties of the
// native window before it is mapped. The frame the window manager will draw
// is asked of it with _NET_REQUEST_FRAME_EXTENTS; its answer, a property
// change on the window, is caught among Qt's events, with a timer as the
// limit. A window manager that cannot be asked (KWin) sets the property
// once it has framed the mapped window; that change is caught the same way.
// Elsewhere (Wayland, offscreen) nothing is written or asked.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qt/window_manager_hints.h"
#include "qt/window_manager_properties.h"

namespace kavro {
namespace {

xcb_connection_t* X11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The value bytes of a property's reply, as long as the reply says.
std::span<const std::uint8_t> PropertyValue(xcb_get_property_reply_t& reply) {
    const int length = xcb_get_property_value_length(&reply);
    return {static_cast<const std::uint8_t*>(xcb_get_property_value(&reply)),
            static_cast<std::size_t>(std::max(length, 0))};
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
    const bool supported = reply && ListsAtom(reply->format, PropertyValue(*reply), feature);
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

void AskForTitleBar(QWidget& window, const forms::TitleBarButtons& buttons) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    // flags, functions, decorations, input mode, status
    constexpr std::uint32_t kFunctionsAndDecorations = 0x1 | 0x2;
    constexpr std::uint32_t kMove = 0x4, kMinimise = 0x8, kMaximise = 0x10, kClose = 0x20;
    constexpr std::uint32_t kBorder = 0x2, kTitle = 0x8, kMenu = 0x10, kMinimiseButton = 0x20,
                            kMaximiseButton = 0x40;
    const std::uint32_t functions = kMove | (buttons.minimise ? kMinimise : 0) |
                                    (buttons.maximise ? kMaximise : 0) |
                                    (buttons.close ? kClose : 0);
    const std::uint32_t decorations = kBorder | kTitle | (buttons.windowMenu ? kMenu : 0) |
                                      (buttons.minimise ? kMinimiseButton : 0) |
                                      (buttons.maximise ? kMaximiseButton : 0);
    const std::array<std::uint32_t, 5> hints{kFunctionsAndDecorations, functions, decorations, 0,
                                             0};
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

namespace {

// What the program knows of the window manager's frames. Every KAVRO window
// asks for the same decorations, so the first answer holds for all of them.
class FrameExtents : public QAbstractNativeEventFilter {
  public:
    static FrameExtents& Instance() {
        static FrameExtents* instance = new FrameExtents;
        return *instance;
    }

    QMargins Margins(const QWidget& window) const {
        if (known_ != Known::Margins) return {};
        return InWindowUnits(deviceMargins_, window);
    }

    void AskInAdvance(QWidget& window) {
        if (!asked_) Ask(window);
    }

    void WhenKnown(QWidget& window, std::function<void()> framed) {
        if (known_ != Known::NotYet) {
            framed();
            return;
        }
        waiting_.push_back({QPointer<QWidget>(&window), std::move(framed)});
        if (!asked_) Ask(window);
    }

    void WhenFramedLate(QWidget& window, std::function<void(const QMargins&)> framed) {
        if (known_ != Known::NoAnswer || extentsAtom_ == XCB_ATOM_NONE) return;
        if (late_.empty()) qApp->installNativeEventFilter(this);
        late_.push_back({static_cast<xcb_window_t>(window.winId()),
                         {QPointer<QWidget>(&window), std::move(framed)}});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->atom != extentsAtom_) return false;
        // Acted on once Qt is done with the event, and knows the frame too.
        if (known_ == Known::NotYet && change->window == window_) {
            QTimer::singleShot(0, qApp, [] { Instance().ReadAnswer(); });
        }
        const xcb_window_t framedWindow = change->window;
        QTimer::singleShot(0, qApp, [framedWindow] { Instance().Framed(framedWindow); });
        return false;
    }

  private:
    enum class Known { NotYet, Margins, NoAnswer };

    void Ask(QWidget& window) {
        asked_ = true;
        xcb_connection_t* connection = X11Connection();
        if (!connection) return Settle(Known::NoAnswer);
        window_ = static_cast<xcb_window_t>(window.winId());
        const xcb_window_t root = RootOf(connection, window_);
        const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
        extentsAtom_ = Atom(connection, "_NET_FRAME_EXTENTS");
        if (root == XCB_WINDOW_NONE || !WindowManagerSupports(connection, root, request)) {
            return Settle(Known::NoAnswer);
        }
        qApp->installNativeEventFilter(this);
        // The window manager answers by setting _NET_FRAME_EXTENTS on the
        // unmapped window.
        xcb_client_message_event_t ask{};
        ask.response_type = XCB_CLIENT_MESSAGE;
        ask.format = 32;
        ask.window = window_;
        ask.type = request;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&ask));
        xcb_flush(connection);
        // Asked in advance, the answer may wait in the queue behind a window
        // that took long to make: the property is read before giving up.
        QTimer::singleShot(500, qApp, [] {
            Instance().ReadAnswer();
            if (Instance().known_ == Known::NotYet) Instance().Settle(Known::NoAnswer);
        });
    }

    // Device pixels, while Qt places windows in device-independent ones.
    static QMargins InWindowUnits(const QMargins& device, const QWidget& window) {
        const double ratio = window.devicePixelRatioF();
        return QMargins(qRound(device.left() / ratio), qRound(device.top() / ratio),
                        qRound(device.right() / ratio), qRound(device.bottom() / ratio));
    }

    // The frame the window manager has set on `window`, in device pixels.
    std::optional<QMargins> ReadExtents(xcb_window_t window) const {
        xcb_connection_t* connection = X11Connection();
        if (!connection) return std::nullopt;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, extentsAtom_, XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        std::optional<QMargins> margins;
        if (const std::optional<FrameSides> sides =
                reply ? FrameSidesFrom(reply->format, PropertyValue(*reply)) : std::nullopt) {
            margins = QMargins(sides->left, sides->top, sides->right, sides->bottom);
        }
        std::free(reply);
        return margins;
    }

    void ReadAnswer() {
        if (known_ != Known::NotYet) return;
        if (const std::optional<QMargins> margins = ReadExtents(window_)) {
            deviceMargins_ = *margins;
            Settle(Known::Margins);
        }
    }

    void Framed(xcb_window_t framedWindow) {
        const auto framed =
            std::find_if(late_.begin(), late_.end(),
                         [framedWindow](const auto& entry) { return entry.first == framedWindow; });
        if (framed == late_.end()) return;
        const std::optional<QMargins> frame = ReadExtents(framedWindow);
        if (!frame) return;
        auto [window, call] = std::move(framed->second);
        late_.erase(framed);
        if (late_.empty() && known_ != Known::NotYet) qApp->removeNativeEventFilter(this);
        if (window) call(InWindowUnits(*frame, *window));
    }

    void Settle(Known known) {
        known_ = known;
        if (qApp && late_.empty()) qApp->removeNativeEventFilter(this);
        for (auto& [window, framed] : std::exchange(waiting_, {})) {
            if (window) framed();
        }
    }

    Known known_ = Known::NotYet;
    bool asked_ = false;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t extentsAtom_ = XCB_ATOM_NONE;
    QMargins deviceMargins_;
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> waiting_;
    // Shown windows whose frame is awaited, by their X11 window.
    std::vector<
        std::pair<xcb_window_t, std::pair<QPointer<QWidget>, std::function<void(const QMargins&)>>>>
        late_;
};

}  // namespace

QMargins ExpectedFrameMargins(QWidget& window) { return FrameExtents::Instance().Margins(window); }

void AskFrameInAdvance(QWidget& window) { FrameExtents::Instance().AskInAdvance(window); }

void WhenFrameKnown(QWidget& window, std::function<void()> framed) {
    FrameExtents::Instance().WhenKnown(window, std::move(framed));
}

void WhenFramedLate(QWidget& window, std::function<void(const QMargins&)> framed) {
    FrameExtents::Instance().WhenFramedLate(window, std::move(framed));
}

}  // namespace kavro
