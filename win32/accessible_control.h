// What screen readers and other accessibility tools learn of a control
// through Microsoft Active Accessibility. The standard controls describe
// themselves, except where the system guesses: an edit box is named after
// the label before it, a picture drawn by the window reads as text, and
// Wine knows no role of most controls. The control answers WM_GETOBJECT with
// the system's own description, corrected in its name and role.
#pragma once

#include <windows.h>

#include <string>

namespace kavro::win32 {

// From now on the control is called `name` and, where `role` is not 0, has
// that role (ROLE_SYSTEM_GRAPHIC...). Everything else stays the system's.
void SetAccessibleNameAndRole(HWND control, std::wstring name, LONG role);

}  // namespace kavro::win32
