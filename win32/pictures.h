// The pictures stored in the program's resources: PNG and JPEG pictures,
// decoded by the Windows Imaging Component into bitmaps, and icons. The
// double-size pictures are loaded where forms::PictureScaleAt says.
#pragma once

#include <windows.h>

#include "forms/form_data.h"
#include "win32/handles.h"

namespace kavro::win32 {

struct Bitmap {
    UniqueBitmap handle;
    SIZE size{};
    bool alpha = false;  // premultiplied, for AlphaBlend
    // The dpi the picture was drawn for: 96, or twice it for the double size.
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
};

// The bitmap of a picture for a screen of `dpi`; empty for an icon.
Bitmap LoadPictureBitmap(forms::Picture picture, UINT dpi);

// An icon picture at `pixels` square, from the nearest size stored.
UniqueIcon LoadPictureIcon(forms::Picture picture, int pixels);

// Draws the bitmap into `target`: scaled to it, or at its natural size from
// the top left and cut off at the target's edges.
void DrawBitmap(HDC dc, const Bitmap& bitmap, const RECT& target, bool scaled);

// Draws the bitmap once with its top left at the origin, at the size it has
// on a screen of `dpi`, and only inside `area`: what lies beyond is cut off,
// never repeated.
void DrawAtScreenScale(HDC dc, const Bitmap& bitmap, UINT dpi, const RECT& area);

}  // namespace kavro::win32
