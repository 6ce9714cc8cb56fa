#include "win32/form_window.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cstdlib>
#include <optional>

#include "win32/control_kinds.h"
#include "win32/form_layout.h"
#include "win32/program_services.h"
#include "win32/system_error.h"
#include "win32/wide_text.h"

namespace kavro::win32 {

using forms::Kind;

namespace {
// Posted by WM_CREATE: the tooltips are added once the window is up.
constexpr UINT AddTooltipsMessage = WM_APP + 4;
}  // namespace

FormWindow::FormWindow(const forms::Window& data, ProgramServices& program)
    : program_(program), data_(data), painter_(data) {}

FormWindow::~FormWindow() {
    // Deleting a window from inside one of its own handlers would leave that
    // handler running on a freed object: stop at once rather than go on.
    if (handlersRunning_ > 0) std::abort();
    // Null if the window was never made or has already been through WM_NCDESTROY.
    if (hwnd_ != nullptr) {
        // Destroyed with its object: the window procedure must not reach it.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        // With the user data cleared, the messages sent during this call get default handling in
        // WindowProc, so WindowDestroyed is not called for an object already being deleted.
        DestroyWindow(hwnd_);
    }
}

std::string FormWindow::Create(const wchar_t* className, HWND owner) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::string windowName = Narrow(className);
    WNDCLASSEXW windowClass{};
    // Registering a class name twice fails, so a later window of the same class skips this block.
    if (!GetClassInfoExW(instance, className, &windowClass)) {
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className;
        if (RegisterClassExW(&windowClass) == 0) {
            // Read before the text is built, since calls made on the way could replace the
            // thread's last error.
            const DWORD error = GetLastError();
            return DescribeFailure("the window class " + windowName + " could not be registered",
                                   error);
        }
    }
    const std::wstring caption = Widen(data_.caption);
    // An owned window has no taskbar button of its own.
    const HWND windowOwner = data_.taskbarButton ? nullptr : owner;
    // `this` travels in lpCreateParams to WM_NCCREATE. WM_CREATE is also handled inside this call;
    // when OnCreate returns FALSE, the system destroys the window and the call returns null.
    if (CreateWindowExW(WindowExStyle(data_), className, caption.c_str(), WindowStyle(data_),
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, windowOwner,
                        nullptr, instance, this) == nullptr) {
        const DWORD error = GetLastError();
        // The text OnCreate stored names the control that failed, which says more than the error
        // code of the window call it stopped.
        if (!controlFailure_.empty()) return controlFailure_;
        return DescribeFailure("the window " + windowName + " could not be created", error);
    }
    // Focus boxes and access keys as the system shows them in its dialogs:
    // hidden after a mouse click, shown once the keyboard is used.
    SendMessageW(hwnd_, WM_CHANGEUISTATE,
                 MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEACCEL | UISF_HIDEFOCUS), 0);
    return {};
}

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // hwnd_ is set here rather than from CreateWindowExW's result, because handlers need it before
    // that call returns. A message that arrives earlier finds no object and gets the default
    // handling below.
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    // Counts one message up on entry and down on every return. Messages sent from a handler nest:
    // a click handler that makes its window receive another message raises the count from 1 to 2,
    // then back to 1. Handling() and the destructor rely on it.
    const struct Running {
        int& count;
        explicit Running(int& handlers) : count(++handlers) {}
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        ~Running() { --count; }
    } running(self->handlersRunning_);
    // The last message a window receives. It bypasses HandleMessage, so a derived window does not
    // see it there.
    if (message == WM_NCDESTROY) {
        const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        // The program releases the object once this handler has returned.
        self->program_.WindowDestroyed(*self);
        // `running` still counts down inside the object after this, so WindowDestroyed must not
        // delete it on the spot; the destructor would find the count above zero and abort.
        return result;
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A copy, because OnClose can destroy the window and leave hwnd_ null while its case is still
    // being evaluated.
    const HWND hwnd = hwnd_;
    switch (message) {
        // HANDLE_MSG is a case label that unpacks the parameters, calls the handler and returns,
        // so no break follows it.
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_ERASEBKGND, OnEraseBkgnd);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
        case WM_PRINTCLIENT:
            // Drawn into another device context (a thumbnail, a capture):
            // the same painting as on the screen.
            PaintClient(reinterpret_cast<HDC>(wParam));
            return 0;
            HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, OnCtlColor);
            HANDLE_MSG(hwnd, WM_CTLCOLOREDIT, OnCtlColor);
            HANDLE_MSG(hwnd, WM_CTLCOLORLISTBOX, OnCtlColor);
            HANDLE_MSG(hwnd, WM_CTLCOLORBTN, OnCtlColor);
            HANDLE_MSG(hwnd, WM_DRAWITEM, OnDrawItem);
            HANDLE_MSG(hwnd, WM_ACTIVATE, OnActivate);
            HANDLE_MSG(hwnd, WM_CLOSE, OnClose);
            HANDLE_MSG(hwnd, WM_DPICHANGED, OnDpiChanged);
            HANDLE_MSG(hwnd, WM_SYSCOLORCHANGE, OnSysColorChange);
        case WM_SETTINGCHANGE:
            // A high-contrast scheme turned on or off.
            if (wParam == SPI_SETHIGHCONTRAST) OnSysColorChange(hwnd);
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case DM_GETDEFID:
            return OnGetDefId();
        case AddTooltipsMessage:
            controls_.AddTooltips(hwnd);
            return 0;

        case WM_GETDPISCALEDSIZE:
            // The size the window takes at the new DPI, laid out from the
            // data, so that a window dragged to another screen does not jump.
            *reinterpret_cast<SIZE*>(lParam) = FrameSize(hwnd, data_, static_cast<UINT>(wParam));
            // TRUE makes the system use the size filled in above; FALSE would make it scale the
            // old size in proportion.
            return TRUE;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT FormWindow::OnGetDefId() {
    // Enter presses the focused button, else the window's default.
    const ControlTable::Entry* focused = controls_.Find(GetFocus());
    if (focused != nullptr &&
        (focused->data->kind == Kind::PushButton || focused->data->kind == Kind::GraphicalButton)) {
        // The low word carries the id and the high word the flag that says there is one.
        return MAKELRESULT(controls_.IdOf(*focused), DC_HASDEFID);
    }
    const std::optional<forms::ControlRef> button =
        forms::ButtonForKey(data_, forms::DialogKey::Enter);
    if (button) return MAKELRESULT(ControlId(button->name), DC_HASDEFID);
    // Without a default button the dialog manager sends IDOK instead; OnCommand asks ButtonForKey
    // again, gets none and does nothing.
    return 0;
}

BOOL FormWindow::OnCreate(HWND hwnd, LPCREATESTRUCT) {
    dpi_ = GetDpiForWindow(hwnd);
    // A window without all its controls is not made at all.
    controlFailure_ = controls_.Create(hwnd, data_, dpi_);
    // The message cracker turns FALSE into -1, which cancels the creation.
    if (!controlFailure_.empty()) return FALSE;
    PostMessageW(hwnd, AddTooltipsMessage, 0, 0);
    for (const ControlTable::Entry& control : controls_.Entries()) {
        if (control.data->kind == Kind::Frame) {
            // A group box, for keyboard and screen readers, that paints its
            // own colours: a themed one would take the theme's.
            SetWindowSubclass(control.hwnd, FrameProc, 0, reinterpret_cast<DWORD_PTR>(this));
        }
    }
    // The controls were just placed for dpi_, so only the frame, pictures, icons and fonts remain.
    ApplyDpi(ControlsPlaced::Already);
    return TRUE;
}

void FormWindow::ApplyDpi(ControlsPlaced controlsPlaced) {
    painter_.LoadPictures(dpi_);
    SetWindowIcons();
    const SIZE frame = FrameSize(hwnd_, data_, dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (controlsPlaced == ControlsPlaced::NotYet) controls_.Place(data_, dpi_);
    // After the places: a wrapped text's font is fitted to its box.
    controls_.FitFonts(dpi_);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void FormWindow::SetWindowIcons() {
    UniqueIcon newBig = painter_.WindowIcon(GetSystemMetricsForDpi(SM_CXICON, dpi_));
    UniqueIcon newSmall = painter_.WindowIcon(GetSystemMetricsForDpi(SM_CXSMICON, dpi_));
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(newBig.get()));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(newSmall.get()));
    // The old icons are destroyed by these assignments, so they come after WM_SETICON has switched
    // the window to the new ones. The window does not own the icons it shows.
    bigIcon_ = std::move(newBig);
    smallIcon_ = std::move(newSmall);
}

void FormWindow::OnCommand(HWND, int id, HWND, UINT code) {
    // These two ids, 1 and 2, are taken as keys whatever the notification code, so a table control
    // must not use them.
    if (id == IDCANCEL || id == IDOK) {
        // Esc and Enter from the dialog manager.
        const std::optional<forms::ControlRef> button = forms::ButtonForKey(
            data_, id == IDCANCEL ? forms::DialogKey::Esc : forms::DialogKey::Enter);
        if (button) ControlClicked(*button);
        return;
    }
    // Edits and lists also report through WM_COMMAND; their other codes, such as a change of text,
    // end here.
    if (code != BN_CLICKED) return;
    if (const std::optional<forms::ControlRef> control = controls_.ControlOfId(id)) {
        ControlClicked(*control);
    }
}

BOOL FormWindow::OnEraseBkgnd(HWND, HDC) {
    // Everything is painted in OnPaint, in one pass.
    return TRUE;
}

void FormWindow::OnPaint(HWND hwnd) {
    // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming.
    PaintScope paint(hwnd);
    PaintClient(paint.dc());
}

void FormWindow::PaintClient(HDC dc) {
    RECT client;
    GetClientRect(hwnd_, &client);
    painter_.PaintWindow(dc, client, dpi_);
}

HBRUSH FormWindow::OnCtlColor(HWND hwnd, HDC dc, HWND child, int type) {
    const ControlTable::Entry* control = controls_.Find(child);
    if (control != nullptr) {
        // The brush stays in painter_'s cache, and the system does not delete it after use.
        if (const HBRUSH brush = painter_.ControlColours(*control->data, dc)) return brush;
    }
    // The cracker passes the type as a distance from WM_CTLCOLORMSGBOX, so the sum restores the
    // message: 0x0132 + 6 is 0x0138, WM_CTLCOLORSTATIC.
    return reinterpret_cast<HBRUSH>(DefWindowProcW(hwnd, WM_CTLCOLORMSGBOX + type,
                                                   reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(child)));
}

void FormWindow::OnDrawItem(HWND, const DRAWITEMSTRUCT* item) {
    const ControlTable::Entry* control = controls_.Find(item->hwndItem);
    if (control == nullptr) return;
    switch (control->data->kind) {
        case Kind::GraphicalButton:
            painter_.DrawGraphicalButton(*control->data, *item);
            break;
        case Kind::Image:
        case Kind::PictureBox: {
            POINT origin{};
            // Maps the control's own corner to the window: for a control at (40, 24), origin goes
            // from (0, 0) to (40, 24).
            MapWindowPoints(control->hwnd, hwnd_, &origin, 1);
            painter_.DrawImage(*control->data, *item, origin, dpi_);
            break;
        }
        default:
            break;
    }
}

LRESULT CALLBACK FormWindow::FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR window) {
    switch (message) {
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT: {
            PaintScope paint(frame);
            // `window` is the FormWindow given to SetWindowSubclass. Returning without
            // DefSubclassProc keeps the group box from painting over this.
            reinterpret_cast<FormWindow*>(window)->PaintFrame(frame, paint.dc());
            return 0;
        }
        case WM_PRINTCLIENT:
            reinterpret_cast<FormWindow*>(window)->PaintFrame(frame, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_NCDESTROY:
            // The subclass comes off before the frame is gone, and the message still goes on down
            // the chain.
            RemoveWindowSubclass(frame, FrameProc, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(frame, message, wParam, lParam);
}

void FormWindow::PaintFrame(HWND frame, HDC dc) {
    if (const ControlTable::Entry* control = controls_.Find(frame)) {
        painter_.PaintFrame(*control->data, frame, control->handle.get(), dc, dpi_);
    }
}

void FormWindow::OnActivate(HWND hwnd, UINT state, HWND, BOOL minimized) {
    // Windows that are not dialogs keep their focus across activation
    // themselves: the control that had it gets it back.
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Focus outside this window leaves the earlier choice as it was.
        if (focus != nullptr && IsChild(hwnd, focus)) lastFocus_ = focus;
        return;
    }
    if (minimized) return;
    // Null at the first activation. Later the control may be gone, or its handle may belong to
    // another window, so both checks are made before falling back to the first tab stop.
    if (lastFocus_ == nullptr || !IsWindow(lastFocus_) || !IsChild(hwnd, lastFocus_)) {
        lastFocus_ = controls_.FirstTabStop();
    }
    if (lastFocus_ != nullptr) SetFocus(lastFocus_);
}

void FormWindow::OnDpiChanged(HWND hwnd, UINT dpi, const RECT* suggested) {
    // Stored first, since ApplyDpi and the painting read dpi_.
    dpi_ = dpi;
    ApplyDpi(ControlsPlaced::NotYet);
    if (suggested != nullptr) {
        // Only the suggested position is used; ApplyDpi has already set the size from the data.
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FormWindow::OnSysColorChange(HWND hwnd) {
    // Dropped before the redraw, so that the controls, which ask for their colours again, get new
    // brushes.
    painter_.ForgetBrushes();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FormWindow::OnClose(HWND) { Destroy(); }

int FormWindow::ControlId(std::string_view name) const {
    // An unknown name gives 0 here, and null from the lookups below.
    const ControlTable::Entry* control = controls_.Find(name);
    return control == nullptr ? 0 : controls_.IdOf(*control);
}

HWND FormWindow::Control(std::string_view name) const {
    const ControlTable::Entry* control = controls_.Find(name);
    return control == nullptr ? nullptr : control->hwnd;
}

HWND FormWindow::Control(const forms::ControlRef& control) const { return controls_.Hwnd(control); }

void FormWindow::SetControlText(const forms::ControlRef& control, std::string_view utf8) {
    controls_.SetText(control, utf8);
}

void FormWindow::SetControlFont(const forms::ControlRef& control, const forms::Font& font) {
    controls_.SetFont(control, font, dpi_);
}

void FormWindow::BringToFront() {
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    BringWindowToTop(hwnd_);
}

void FormWindow::Destroy() {
    // WM_NCDESTROY arrives within this call and clears hwnd_, so a second Destroy does nothing.
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void FormWindow::PlaceOnLoad(HWND mainWindow) {
    if (data_.centred || mainWindow == nullptr) {
        CentreOnWorkArea(hwnd_);
    } else {
        PlaceBesideMainWindow(hwnd_, mainWindow);
    }
}

}  // namespace kavro::win32
