// The colours the windows show, in GDI's terms: the window data's colour or
// the system's for its role, and the shared text colour rule of
// forms/contrast.h. A high-contrast scheme is followed throughout, as
// Windows asks of every program.
#pragma once

#include <windows.h>

#include "forms/form_data.h"

namespace kavro::win32 {

// Whether the user runs a high-contrast scheme: the windows then show the
// scheme's colours throughout, and no texture behind their texts.
bool HighContrastOn();

// The colour shown for `colour`, or `fallback` where it is the default or a
// high-contrast scheme is on.
COLORREF ResolveColour(const forms::Colour& colour, COLORREF fallback);

// The colour of a text on `background` (forms::TextColour), where the
// system's colour for the text's role is `systemText`.
COLORREF TextColour(const forms::Colour& text, COLORREF background, COLORREF systemText);

}  // namespace kavro::win32
