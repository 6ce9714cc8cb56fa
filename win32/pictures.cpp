#include "win32/pictures.h"

#include "win32/resource_ids.h"

namespace kavro::win32 {
namespace {

using forms::Picture;

int BitmapResource(Picture picture) {
    switch (picture) {
        case Picture::Background:
            return IDB_BACKGROUND;
        case Picture::Logo:
            return IDB_LOGO;
        case Picture::ProcessorCard:
            return IDB_PROCESSOR_CARD;
        case Picture::Chart:
            return IDB_CHART;
        default:
            return 0;
    }
}

int IconResource(Picture picture) {
    switch (picture) {
        case Picture::Chip:
            return IDI_CHIP_PICTURE;
        case Picture::BarChart:
            return IDI_BAR_CHART;
        case Picture::AboutIcon:
            return IDI_ABOUT;
        default:
            return 0;
    }
}

// AlphaBlend wants each colour already multiplied by its pixel's alpha; the
// stored bitmap keeps them straight, as drawn.
void Premultiply(const DIBSECTION& section) {
    auto* pixel = static_cast<BYTE*>(section.dsBm.bmBits);
    const LONG count = section.dsBm.bmWidth * section.dsBm.bmHeight;
    for (LONG i = 0; i < count; ++i, pixel += 4) {
        const unsigned alpha = pixel[3];
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = static_cast<BYTE>((pixel[channel] * alpha + 127) / 255);
        }
    }
}

}  // namespace

Bitmap LoadPictureBitmap(Picture picture, UINT dpi) {
    const int resource = BitmapResource(picture);
    if (resource == 0) return {};
    const int chosen = dpi >= DoubleSizeDpi ? resource + 1 : resource;
    Bitmap bitmap;
    bitmap.handle.reset(
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(chosen),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    DIBSECTION section{};
    if (!bitmap.handle || GetObjectW(bitmap.handle.get(), sizeof(section), &section) == 0) {
        return {};
    }
    bitmap.size = {section.dsBm.bmWidth, section.dsBm.bmHeight};
    if (chosen != resource) bitmap.dpi = 2 * USER_DEFAULT_SCREEN_DPI;
    bitmap.alpha = section.dsBm.bmBitsPixel == 32 && section.dsBm.bmBits != nullptr;
    if (bitmap.alpha) Premultiply(section);
    return bitmap;
}

UniqueIcon LoadPictureIcon(Picture picture, int pixels) {
    const int resource = IconResource(picture);
    if (resource == 0) return {};
    return UniqueIcon(
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                      IMAGE_ICON, pixels, pixels, LR_DEFAULTCOLOR)));
}

void DrawBitmap(HDC dc, const Bitmap& bitmap, const RECT& target, bool scaled) {
    if (!bitmap.handle) return;
    MemoryDc source(dc);
    SelectedObject selected(source.get(), bitmap.handle.get());
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    if (!scaled) {
        const int shownWidth = width < bitmap.size.cx ? width : bitmap.size.cx;
        const int shownHeight = height < bitmap.size.cy ? height : bitmap.size.cy;
        BitBlt(dc, target.left, target.top, shownWidth, shownHeight, source.get(), 0, 0, SRCCOPY);
        return;
    }
    if (bitmap.alpha) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, target.left, target.top, width, height, source.get(), 0, 0, bitmap.size.cx,
                   bitmap.size.cy, blend);
        return;
    }
    const int previousMode = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, target.left, target.top, width, height, source.get(), 0, 0, bitmap.size.cx,
               bitmap.size.cy, SRCCOPY);
    SetStretchBltMode(dc, previousMode);
}

void DrawAtScreenScale(HDC dc, const Bitmap& bitmap, UINT dpi, const RECT& area) {
    if (!bitmap.handle) return;
    const int bitmapDpi = static_cast<int>(bitmap.dpi);
    const RECT shown{0, 0, MulDiv(bitmap.size.cx, static_cast<int>(dpi), bitmapDpi),
                     MulDiv(bitmap.size.cy, static_cast<int>(dpi), bitmapDpi)};
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    DrawBitmap(dc, bitmap, shown, shown.right != bitmap.size.cx || shown.bottom != bitmap.size.cy);
    RestoreDC(dc, saved);
}

}  // namespace kavro::win32
