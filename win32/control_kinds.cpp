#include "win32/control_kinds.h"

#include <commctrl.h>
#include <oleacc.h>

namespace kavro::win32 {
namespace {

using forms::Kind;

DWORD StaticAlignStyle(const forms::Control& control) {
    switch (control.align) {
        case forms::Align::Centre:
            return SS_CENTER;
        case forms::Align::Right:
            return SS_RIGHT;
        case forms::Align::Left:
            break;
    }
    return control.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

DWORD EditAlignStyle(const forms::Control& control) {
    switch (control.align) {
        case forms::Align::Centre:
            return ES_CENTER;
        case forms::Align::Right:
            return ES_RIGHT;
        case forms::Align::Left:
            break;
    }
    return ES_LEFT;
}

// A themed button draws its caption in the font it is given, bold or not:
// the system draws every push button, with its hover and pressed looks.
DWORD PushButtonStyle(const forms::Control& control) {
    return control.role == forms::Role::None ? DWORD(BS_PUSHBUTTON) : DWORD(BS_DEFPUSHBUTTON);
}

}  // namespace

ControlClass ClassFor(const forms::Control& control) {
    const DWORD notify = control.tooltip.empty() ? 0 : SS_NOTIFY;
    const DWORD border = control.border ? WS_BORDER : 0;
    switch (control.kind) {
        case Kind::PushButton:
            return {WC_BUTTONW, PushButtonStyle(control), 0, ROLE_SYSTEM_PUSHBUTTON};
        case Kind::GraphicalButton:
            return {WC_BUTTONW, BS_OWNERDRAW, 0, ROLE_SYSTEM_PUSHBUTTON};
        case Kind::Label:
            // A text to select and copy is a read-only edit: Tab selects the
            // whole text, which shows where the focus is, and Ctrl+C copies it.
            if (forms::IsSelectableText(control)) {
                return {WC_EDITW, EditAlignStyle(control) | ES_READONLY | ES_AUTOHSCROLL | border,
                        0, ROLE_SYSTEM_STATICTEXT};
            }
            return {WC_STATICW, StaticAlignStyle(control) | notify | border, 0,
                    ROLE_SYSTEM_STATICTEXT};
        case Kind::TextBox:
            return {WC_EDITW, EditAlignStyle(control) | ES_AUTOHSCROLL | border, 0,
                    ROLE_SYSTEM_TEXT};
        case Kind::Frame:
            return {WC_BUTTONW, BS_GROUPBOX, 0, ROLE_SYSTEM_GROUPING};
        case Kind::ListBox:
            return {WC_LISTBOXW, LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | WS_VSCROLL,
                    WS_EX_CLIENTEDGE, ROLE_SYSTEM_LIST};
        case Kind::Image:
        case Kind::PictureBox:
            return {WC_STATICW, SS_OWNERDRAW | notify, 0, ROLE_SYSTEM_GRAPHIC};
    }
    return {WC_STATICW, 0, 0, 0};
}

std::string_view WindowText(const forms::Control& control) {
    return control.caption.empty() ? control.accessibleName : control.caption;
}

DWORD WindowStyle(const forms::Window& window) {
    const forms::TitleBarButtons bar = forms::TitleBarOf(window.border);
    // Nothing to resize with. The window paints no background under its
    // controls, which paint their own: nothing flickers as they are drawn
    // over it.
    return WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | (bar.close ? WS_SYSMENU : 0) |
           (bar.minimise ? WS_MINIMIZEBOX : 0) | (bar.maximise ? WS_MAXIMIZEBOX : 0);
}

DWORD WindowExStyle(const forms::Window& window) {
    // A dialog's frame, which shows no window menu icon.
    return (forms::TitleBarOf(window.border).windowMenu ? 0 : WS_EX_DLGMODALFRAME) |
           (window.taskbarButton ? WS_EX_APPWINDOW : 0);
}

}  // namespace kavro::win32
