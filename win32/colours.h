// The colours the windows show, in GDI's terms: the window data's colour or
// the system's for its role, and the shared text colour rule of
// forms/contrast.h. A high-contrast scheme is followed throughout, as
// Windows asks of every program.
#pragma once

#include <windows.h>

#include "forms/form_data.h"
#include "forms/scheme_colours.h"

namespace kavro::win32 {

// Whether the user runs a high-contrast scheme: the windows then show the
// scheme's colours throughout, and no texture behind their texts.
bool HighContrastOn();

// The system's colour for a scheme colour.
COLORREF SchemeColour(forms::SchemeRole role);

// The colour shown for `colour` as `part` of a `surface`: the data's own,
// else the scheme's that forms::SchemeRoleFor names (a high-contrast scheme
// overrules the data's own too).
COLORREF ResolveColour(const forms::Colour& colour, forms::ColourPart part, forms::Surface surface);

// The colour of a text of a `surface` on `background` (forms::TextColour).
COLORREF TextColour(const forms::Colour& text, COLORREF background, forms::Surface surface);

}  // namespace kavro::win32
