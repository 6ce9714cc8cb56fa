// One row per kind of control in the window data: the standard window class
// that shows it, its styles, the role a screen reader is told, and whether
// the form paints it itself. A new kind of control is one new row here.
#pragma once

#include <windows.h>

#include <string_view>

#include "forms/form_data.h"

namespace kavro::win32 {

struct ControlClass {
    const wchar_t* className = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    // Said outright: Wine's accessibility layer knows no role of a button, a
    // label or a list, and a picture drawn by the window would read as text.
    LONG role = 0;
};

// The class, styles and role of `control`.
ControlClass ClassFor(const forms::Control& control);

// What the control's window says: its caption, or, where it has none, what
// a screen reader should call it.
std::string_view WindowText(const forms::Control& control);

// The window's own styles: a fixed border, a close box and the system menu;
// a dialog's frame and a taskbar button as its data says.
DWORD WindowStyle(const forms::Window& window);
DWORD WindowExStyle(const forms::Window& window);

}  // namespace kavro::win32
