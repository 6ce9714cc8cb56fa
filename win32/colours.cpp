/*
 * Turns the colours of the window data into COLORREF values. TextColour resolves a text's colour
 * first, then lets the shared rule settle it against the background.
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
    scheme.cbSize = sizeof(scheme);
    // The call needs cbSize filled in beforehand. If it fails, the scheme counts as off.
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(scheme), &scheme, 0) != FALSE &&
           (scheme.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

COLORREF ResolveColour(const forms::Colour& colour, COLORREF fallback) {
    switch (colour.source) {
        case forms::Colour::Source::Fixed:
            // Only fixed colours give way to `fallback`; the system colours below already follow
            // the scheme.
            if (HighContrastOn()) return fallback;
            return RGB(colour.red, colour.green, colour.blue);
        case forms::Colour::Source::SystemWindow:
            return GetSysColor(COLOR_WINDOW);
        case forms::Colour::Source::SystemHighlightText:
            return GetSysColor(COLOR_HIGHLIGHTTEXT);
        case forms::Colour::Source::Default:
            break;
    }
    return fallback;
}

COLORREF TextColour(const forms::Colour& text, COLORREF background, COLORREF systemText) {
    // The rule gets both the colour as the data states it and the one it resolves to.
    const forms::Rgb8 shown = forms::TextColour(
        text, ToRgb8(background), ToRgb8(ResolveColour(text, systemText)), HighContrastOn());
    return RGB(shown.red, shown.green, shown.blue);
}

}  // namespace kavro::win32
