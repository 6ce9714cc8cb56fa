// A control's accessible object, opened as a screen reader opens it: the
// client object of its window through Active Accessibility, in this process
// or from another. Each call wants COM set up on the calling thread.
#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <oleacc.h>

#include <string>

#include "win32/handles.h"
#include "win32/wide_text.h"

namespace kavro::win32::testing {

// The control's own accessible object; empty where it has none.
inline ComPtr<IAccessible> AccessibleOf(HWND control) {
    ComPtr<IAccessible> accessible;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible), accessible.put_void()))) {
        accessible.reset();
    }
    return accessible;
}

// The child id that names an accessible object itself.
inline VARIANT Self() {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// What an accessibility tool reads of an accessible object: its name, or
// its description.
inline std::string AccessibleText(IAccessible& accessible, bool description) {
    UniqueBstr text;
    if (description) {
        accessible.get_accDescription(Self(), text.put());
    } else {
        accessible.get_accName(Self(), text.put());
    }
    return text ? Narrow(text.get()) : "";
}

// The same of a control's own accessible object.
inline std::string AccessibleText(HWND control, bool description) {
    const ComPtr<IAccessible> accessible = AccessibleOf(control);
    if (!accessible) return "(no accessible object)";
    return AccessibleText(*accessible.get(), description);
}

}  // namespace kavro::win32::testing
