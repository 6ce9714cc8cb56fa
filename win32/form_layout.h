// The window data laid out in a screen's pixels: where each control goes at
// a DPI, the window's frame around its client area, the font a control gets
// (narrowed where a wrapped text would not fit its box), and where the
// window goes on the screen, as the shared placement says.
#pragma once

#include <windows.h>

#include "forms/form_data.h"
#include "forms/placement.h"
#include "forms/units.h"
#include "win32/fonts.h"
#include "win32/handles.h"

namespace kavro::win32 {

// Twips to pixels on a screen of `dpi`: 1440 twips to the inch.
inline int TwipsToPixels(int twips, UINT dpi) {
    return forms::TwipsToPixels(twips, static_cast<int>(dpi));
}

// The control's rectangle in the window's client area at `dpi`.
RECT ControlRect(const forms::Window& window, const forms::Control& control, UINT dpi);

// The size of the window's frame around its client area at `dpi`.
SIZE FrameSize(HWND window, const forms::Window& data, UINT dpi);

// The font `wanted` for the control at `dpi`; for a wrapped label, its
// letters narrowed as far as the shared limit allows until the whole text
// fits the control's box.
UniqueFont FittedFont(const forms::Control& data, const forms::Font& wanted, HWND control,
                      UINT dpi);

// A Win32 rectangle as the shared placement's.
forms::ScreenRect ToScreenRect(const RECT& rect);

// Centres the window, frame and all, on its monitor's work area.
void CentreOnWorkArea(HWND window);
// Places the statistics window beside the main window `other`; centred
// where `other` is not shown.
void PlaceBesideMainWindow(HWND window, HWND other);

}  // namespace kavro::win32
