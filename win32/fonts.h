// Fonts by the names the windows were designed with, at a screen's dpi.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "forms/form_data.h"
#include "win32/handles.h"

namespace kavro::win32 {

// The character height in pixels of `points` on a screen of `dpi`.
int FontPixelHeight(double points, UINT dpi);

// Whether the system has a face of that name.
using FaceAvailable = std::function<bool(const std::wstring& face)>;

// The face to ask for: the named one where the system has it. For the
// script face, which few systems have, the nearest script face it does have,
// else the plain interface face: a face the system lacks would leave the
// choice to the font mapper, which may pick a symbol or a vector face.
std::wstring ChooseFace(std::string_view face, const FaceAvailable& available);
// The same against the faces this system has, asked once per face.
std::wstring FaceToUse(std::string_view face);

// The font at `dpi`. A `width` other than 0 sets the average character
// width in pixels, to narrow the letters.
UniqueFont MakeFont(const forms::Font& font, UINT dpi, int width = 0);

}  // namespace kavro::win32
