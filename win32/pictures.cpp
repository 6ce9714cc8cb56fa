/*
 * Turns pictures stored in the executable's resources into GDI bitmaps and icons, and paints the
 * bitmaps. A bitmap load maps the picture to a resource number, picks the single or double size
 * for the dpi, and decodes it through WIC into a DIB section that records its size, its dpi and
 * whether any pixel is see-through. Drawing relies on those records: the dpi gives the size on
 * screen, and the alpha flag chooses between blending and stretching when scaling. Failure at any
 * step of a load gives an empty bitmap, which the drawing functions skip.
 */
#include "win32/pictures.h"

#include <wincodec.h>

#include "forms/units.h"
#include "win32/resource_ids.h"

// Exported by windowscodecs.dll, and declared by no mingw-w64 header.
extern "C" HRESULT WINAPI WICCreateImagingFactory_Proxy(UINT version, IWICImagingFactory** factory);

namespace kavro::win32 {
namespace {

using forms::Picture;

// Gives the single-size number; zero marks a picture that has no bitmap here, such as the icon
// pictures.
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

// The picture stored as PNG or JPEG in the resource `id`, decoded into a
// 32-bit DIB section with its alpha premultiplied, as AlphaBlend takes it.
// WIC decodes without dithering, and needs no COM set up on the thread.
Bitmap DecodePicture(int id) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    // The bytes belong to the loaded module and need no freeing. The WIC stream reads them in
    // place rather than copying them.
    auto* data = static_cast<BYTE*>(loaded != nullptr ? LockResource(loaded) : nullptr);
    if (data == nullptr) return {};
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    // Each step uses the object the one before it filled in, so the order matters: the chain stops
    // at the first failure, before a null pointer could be used.
    if (FAILED(WICCreateImagingFactory_Proxy(WINCODEC_SDK_VERSION, factory.put())) ||
        FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(data, SizeofResource(module, found))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) ||
        FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height))) {
        return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    // CopyPixels writes the top row first; with a positive height the picture would stand on its
    // head.
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap bitmap;
    bitmap.handle.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Four bytes a pixel always meet the DIB's four-byte row alignment, so rows have no padding:
    // 101 pixels take 404 bytes.
    const UINT stride = width * 4;
    if (!bitmap.handle ||
        FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        return {};
    }
    bitmap.size = {static_cast<LONG>(width), static_cast<LONG>(height)};
    // See-through where any pixel is: drawn with AlphaBlend then.
    const auto* pixel = static_cast<const BYTE*>(bits);
    // Alpha is the last of a pixel's four bytes, so pixel 2 has it at byte 11. The first pixel
    // that is not opaque settles the answer and ends the loop.
    for (UINT i = 0; i < width * height && !bitmap.alpha; ++i)
        bitmap.alpha = pixel[4 * i + 3] != 255;
    return bitmap;
}

}  // namespace

Bitmap LoadPictureBitmap(Picture picture, UINT dpi) {
    const int resource = BitmapResource(picture);
    if (resource == 0) return {};
    const bool doubleSize = forms::PictureScaleAt(static_cast<int>(dpi)) == 2;
    // Relies on the double size having the next resource number: the logo is 103, its double 104.
    Bitmap bitmap = DecodePicture(doubleSize ? resource + 1 : resource);
    if (bitmap.handle && doubleSize) bitmap.dpi = 2 * USER_DEFAULT_SCREEN_DPI;
    return bitmap;
}

UniqueIcon LoadPictureIcon(Picture picture, int pixels) {
    const int resource = IconResource(picture);
    if (resource == 0) return {};
    // Loaded without LR_SHARED, so the icon is the caller's to destroy.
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
        // The smaller extent wins: an 80-pixel bitmap in a 50-pixel target shows its left 50
        // columns, and a wider target keeps its remainder unpainted.
        const int shownWidth = width < bitmap.size.cx ? width : bitmap.size.cx;
        const int shownHeight = height < bitmap.size.cy ? height : bitmap.size.cy;
        BitBlt(dc, target.left, target.top, shownWidth, shownHeight, source.get(), 0, 0, SRCCOPY);
        return;
    }
    if (bitmap.alpha) {
        // The constant alpha of 255 leaves the pixels' own alpha as the only transparency.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, target.left, target.top, width, height, source.get(), 0, 0, bitmap.size.cx,
                   bitmap.size.cy, blend);
        return;
    }
    const int previousMode = SetStretchBltMode(dc, HALFTONE);
    // Windows asks for the brush origin to be set after choosing HALFTONE, or brushes may be
    // misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, target.left, target.top, width, height, source.get(), 0, 0, bitmap.size.cx,
               bitmap.size.cy, SRCCOPY);
    SetStretchBltMode(dc, previousMode);
}

void DrawAtScreenScale(HDC dc, const Bitmap& bitmap, UINT dpi, const RECT& area) {
    if (!bitmap.handle) return;
    const int bitmapDpi = static_cast<int>(bitmap.dpi);
    // A 200-pixel-wide bitmap made for 192 dpi is 150 wide at 144 dpi.
    const RECT shown{0, 0, MulDiv(bitmap.size.cx, static_cast<int>(dpi), bitmapDpi),
                     MulDiv(bitmap.size.cy, static_cast<int>(dpi), bitmapDpi)};
    const int saved = SaveDC(dc);
    // Clipping cuts the picture at the area's edge; shrinking the target rectangle instead would
    // squash it. RestoreDC brings the caller's clip region back.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    // Stretches only when the size really changes; at the bitmap's own dpi the pixels are copied
    // one to one.
    DrawBitmap(dc, bitmap, shown, shown.right != bitmap.size.cx || shown.bottom != bitmap.size.cy);
    RestoreDC(dc, saved);
}

}  // namespace kavro::win32
