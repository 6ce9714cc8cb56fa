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

// What replaces the system's answers; an empty field leaves its answer be.
struct AccessibleCorrections {
    std::wstring name;
    LONG role = 0;  // ROLE_SYSTEM_GRAPHIC...
    std::wstring description;
    // The system's name (the control's text) as a screen reader should say
    // it, the rating's marks in words; where `name` is empty.
    bool nameSpoken = false;
};

// From now on the control answers with `corrections`. Everything else stays
// the system's.
void CorrectAccessible(HWND control, AccessibleCorrections corrections);

}  // namespace kavro::win32
