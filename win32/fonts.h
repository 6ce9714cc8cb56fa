// Fonts by the names the windows were designed with, at a screen's dpi.
#pragma once

#include <windows.h>

#include <string>

#include "forms/form_data.h"
#include "win32/handles.h"

namespace kavro::win32 {

// The character height in pixels of `points` on a screen of `dpi`.
int FontPixelHeight(double points, UINT dpi);

// The face to ask for: the named one where the system has it; for the
// script face, which few systems have, the nearest script face it does have.
std::wstring FaceToUse(std::string_view face);

UniqueFont MakeFont(const forms::Font& font, UINT dpi);

}  // namespace kavro::win32
