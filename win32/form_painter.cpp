#include "win32/form_painter.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "forms/lines.h"
#include "forms/scheme_colours.h"
#include "forms/units.h"
#include "win32/colours.h"
#include "win32/form_layout.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace kavro::win32 {
namespace {

using forms::Kind;

// DrawEdge's sunken and raised edges are two pixels wide.
constexpr int EdgeWidth = 2;
// A picture whose box is within this many pixels of its size is shown at its
// natural size rather than blurred by scaling.
constexpr int NaturalSizeSlack = 4;

int Scaled(int pixels, UINT dpi) { return forms::ScaledPixels(pixels, static_cast<int>(dpi)); }

}  // namespace

void FormPainter::LoadPictures(UINT dpi) {
    bitmaps_.clear();
    icons_.clear();
    if (data_.backgroundPicture != forms::Picture::None) {
        bitmaps_[data_.backgroundPicture] = LoadPictureBitmap(data_.backgroundPicture, dpi);
    }
    for (const forms::Control& control : data_.controls) {
        if (control.picture == forms::Picture::None) continue;
        if (forms::IsIcon(control.picture)) {
            icons_[control.picture] =
                LoadPictureIcon(control.picture, Scaled(forms::ControlIconPixels, dpi));
        } else {
            bitmaps_[control.picture] = LoadPictureBitmap(control.picture, dpi);
        }
    }
}

UniqueIcon FormPainter::WindowIcon(int pixels) const {
    // The main window's icon is the program's own, in the sizes and colours
    // drawn for title bars and task bars.
    if (data_.icon == forms::Picture::Chip) {
        return UniqueIcon(
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_KAVRO),
                                          IMAGE_ICON, pixels, pixels, LR_DEFAULTCOLOR)));
    }
    return LoadPictureIcon(data_.icon, pixels);
}

HBRUSH FormPainter::ControlColours(const forms::Control& data, HDC dc) {
    if (data.kind == Kind::PushButton) return nullptr;
    const forms::Surface surface = forms::SurfaceOf(data.kind);
    if (forms::SchemePairStands(ShownBackground(data), data.foreground)) return nullptr;
    const COLORREF background = BackgroundOf(data);
    SetTextColor(dc, TextColour(data.foreground, background, surface));
    SetBkColor(dc, background);
    return Brush(background);
}

forms::Colour FormPainter::ShownBackground(const forms::Control& data) const {
    return forms::ShownBackground(data.background, forms::SurfaceOf(data.kind), data_.background);
}

COLORREF FormPainter::BackgroundOf(const forms::Control& data) const {
    return ResolveColour(ShownBackground(data), forms::ColourPart::Background,
                         forms::SurfaceOf(data.kind));
}

COLORREF FormPainter::WindowBackground() const {
    return ResolveColour(data_.background, forms::ColourPart::Background, forms::Surface::Window);
}

HBRUSH FormPainter::Brush(COLORREF colour) {
    UniqueBrush& brush = brushes_[colour];
    if (!brush) brush.reset(CreateSolidBrush(colour));
    return brush.get();
}

void FormPainter::PaintBackground(HDC dc, const RECT& area, UINT dpi) {
    // No texture behind the texts of a high-contrast scheme.
    if (data_.backgroundPicture == forms::Picture::None || HighContrastOn()) {
        FillRect(dc, &area, Brush(WindowBackground()));
        return;
    }
    const Bitmap& picture = bitmaps_[data_.backgroundPicture];
    if (!picture.handle || picture.size.cx <= 0 || picture.size.cy <= 0) {
        FillRect(dc, &area, Brush(GetSysColor(COLOR_BTNFACE)));
        return;
    }
    // Cut off at the window's edges, as on a screen of 96 dpi: at any other
    // the picture only grows or shrinks with the window.
    DrawAtScreenScale(dc, picture, dpi, area);
}

void FormPainter::PaintWindow(HDC dc, const RECT& client, UINT dpi) {
    PaintBackground(dc, client, dpi);
    const auto fill = [&](const forms::PixelRect& band, COLORREF colour) {
        const RECT area{band.left, band.top, band.left + band.width, band.top + band.height};
        FillRect(dc, &area, Brush(colour));
    };
    const auto colourOf = [](const forms::Colour& colour) {
        return ResolveColour(colour, forms::ColourPart::Text, forms::Surface::Window);
    };
    for (const forms::Line& line : data_.lines) {
        if (const auto band = forms::LineBand(line, static_cast<int>(dpi))) {
            fill(*band, colourOf(line.colour));
        }
    }
    for (const forms::Outline& outline : data_.outlines) {
        for (const forms::PixelRect& side : forms::OutlineBands(outline, static_cast<int>(dpi))) {
            fill(side, colourOf(outline.colour));
        }
    }
}

void FormPainter::DrawImage(const forms::Control& data, const DRAWITEMSTRUCT& item, POINT origin,
                            UINT dpi) {
    const HDC dc = item.hDC;
    RECT box = item.rcItem;
    RECT inside = box;
    if (data.border) InflateRect(&inside, -EdgeWidth, -EdgeWidth);
    if (data.kind == Kind::PictureBox) {
        FillRect(dc, &box, Brush(BackgroundOf(data)));
        const auto icon = icons_.find(data.picture);
        if (icon != icons_.end() && icon->second) {
            DrawIconEx(dc, inside.left, inside.top, icon->second.get(), 0, 0, 0, nullptr,
                       DI_NORMAL);
        }
    } else {
        const Bitmap& picture = bitmaps_[data.picture];
        if (picture.alpha) {
            // See-through parts show the window beneath.
            POINT previous;
            OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
            RECT inClient = box;
            OffsetRect(&inClient, origin.x, origin.y);
            PaintBackground(dc, inClient, dpi);
            SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
        }
        const int width = inside.right - inside.left;
        const int height = inside.bottom - inside.top;
        // A picture at its natural size has the size it has on this screen,
        // centred in its box; a stretched one fills its box, unless it is
        // within a few pixels of it, where scaling would only blur it.
        const auto dots = static_cast<int>(dpi);
        const auto drawnFor = static_cast<int>(picture.dpi);
        const SIZE natural = data.stretch ? picture.size
                                          : SIZE{MulDiv(picture.size.cx, dots, drawnFor),
                                                 MulDiv(picture.size.cy, dots, drawnFor)};
        if (!data.stretch || (std::abs(width - natural.cx) <= NaturalSizeSlack &&
                              std::abs(height - natural.cy) <= NaturalSizeSlack)) {
            FillRect(dc, &inside, Brush(GetSysColor(COLOR_BTNFACE)));
            const LONG left = inside.left + (width - natural.cx) / 2;
            const LONG top = inside.top + (height - natural.cy) / 2;
            const RECT target{left, top, left + natural.cx, top + natural.cy};
            DrawBitmap(dc, picture, target,
                       natural.cx != picture.size.cx || natural.cy != picture.size.cy);
        } else {
            DrawBitmap(dc, picture, inside, true);
        }
    }
    if (data.border) DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
}

void FormPainter::DrawGraphicalButton(const forms::Control& control, const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &face, Brush(BackgroundOf(control)));
    const auto icon = icons_.find(control.picture);
    if (icon != icons_.end() && icon->second) {
        ICONINFO info{};
        int size = 0;
        if (GetIconInfo(icon->second.get(), &info)) {
            BITMAP mask{};
            GetObjectW(info.hbmMask, sizeof(mask), &mask);
            size = mask.bmWidth;
            // GetIconInfo hands out copies of the icon's bitmaps.
            UniqueBitmap colour(info.hbmColor);
            UniqueBitmap maskBitmap(info.hbmMask);
        }
        const int shift = pressed ? 1 : 0;
        DrawIconEx(dc, (face.left + face.right - size) / 2 + shift,
                   (face.top + face.bottom - size) / 2 + shift, icon->second.get(), 0, 0, 0,
                   nullptr, DI_NORMAL);
    }
    DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The focus box once the keyboard has been used, as the system's own
    // buttons show it.
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        RECT focus = face;
        InflateRect(&focus, -2 * EdgeWidth, -2 * EdgeWidth);
        DrawFocusRect(dc, &focus);
    }
}

void FormPainter::PaintFrame(const forms::Control& data, HWND frame, HFONT font, HDC dc, UINT dpi) {
    RECT box;
    GetClientRect(frame, &box);
    const COLORREF background = BackgroundOf(data);
    FillRect(dc, &box, Brush(background));
    SelectedObject selected(dc, font);
    const std::wstring caption = Widen(data.caption);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    // The etched edge runs through the middle of the caption, which is cut
    // out of it.
    RECT edge = box;
    edge.top += text.cy / 2;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    if (caption.empty()) return;
    const int indent = Scaled(8, dpi);
    RECT label{box.left + indent, box.top, box.left + indent + text.cx + 4, box.top + text.cy};
    FillRect(dc, &label, Brush(background));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColour(data.foreground, background, forms::Surface::Window));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_CENTER | DT_SINGLELINE | DT_TOP);
}

}  // namespace kavro::win32
