/*
 * Turns the window data's colours into GDI ones. Nothing is cached: each call asks the system
 * again, so a changed scheme counts from the next call. ResolveColour chooses between own and
 * scheme colour itself, while TextColour hands both to the shared rule in forms.
 */
#include "win32/colours.h"

#include "forms/contrast.h"

namespace kavro::win32 {
namespace {

forms::Rgb8 ToRgb8(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace

bool HighContrastOn() {
    HIGHCONTRASTW scheme{};
    // The call fails unless the size is set first, and a failed query counts as no high contrast.
    scheme.cbSize = sizeof(scheme);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(scheme), &scheme, 0) != FALSE &&
           (scheme.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

COLORREF SchemeColour(forms::SchemeRole role) {
    using forms::SchemeRole;
    switch (role) {
        case SchemeRole::WindowFace:
        case SchemeRole::ButtonFace:
            return GetSysColor(COLOR_BTNFACE);
        case SchemeRole::WindowText:
        case SchemeRole::ButtonText:
            return GetSysColor(COLOR_BTNTEXT);
        case SchemeRole::FieldBackground:
            return GetSysColor(COLOR_WINDOW);
        case SchemeRole::FieldText:
            return GetSysColor(COLOR_WINDOWTEXT);
        // Leaves the switch for the return below, which also answers for a value outside the enum.
        case SchemeRole::SelectionText:
            break;
    }
    return GetSysColor(COLOR_HIGHLIGHTTEXT);
}

COLORREF ResolveColour(const forms::Colour& colour, forms::ColourPart part,
                       forms::Surface surface) {
    // The system is asked about high contrast only for fixed colours; others take the scheme's
    // either way.
    if (colour.source == forms::Colour::Source::Fixed && !HighContrastOn()) {
        return RGB(colour.red, colour.green, colour.blue);
    }
    return SchemeColour(forms::SchemeRoleFor(colour, part, surface));
}

COLORREF TextColour(const forms::Colour& text, COLORREF background, forms::Surface surface) {
    const COLORREF schemeText =
        SchemeColour(forms::SchemeRoleFor(text, forms::ColourPart::Text, surface));
    const forms::Rgb8 shown =
        forms::TextColour(text, ToRgb8(background), ToRgb8(schemeText), HighContrastOn());
    return RGB(shown.red, shown.green, shown.blue);
}

}  // namespace kavro::win32
