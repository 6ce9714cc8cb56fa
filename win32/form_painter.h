// Paints what the window data draws itself: the window's background picture
// or colour, its lines and outlines, the pictures of image controls, the
// faces of the picture buttons, and the frames' captions, in the colours
// win32/colours.h chooses. It owns the GDI objects this takes (brushes,
// bitmaps, icons), made once per colour and once per DPI.
#pragma once

#include <windows.h>

#include <map>

#include "forms/form_data.h"
#include "win32/handles.h"
#include "win32/pictures.h"

namespace kavro::win32 {

class FormPainter {
  public:
    explicit FormPainter(const forms::Window& data) : data_(data) {}

    // Loads the window's pictures for a screen of `dpi`.
    void LoadPictures(UINT dpi);
    // Forgets the brushes, whose colours may come from the system's scheme.
    void ForgetBrushes() { brushes_.clear(); }

    HBRUSH Brush(COLORREF colour);
    // The window's background colour where it has no picture.
    COLORREF WindowBackground() const;
    // The window's own icon, `pixels` square.
    UniqueIcon WindowIcon(int pixels) const;
    // Sets the text and background colours of a standard control that shows
    // colours of its own, and returns its background brush; null for one
    // that keeps the system's.
    HBRUSH ControlColours(const forms::Control& control, HDC dc);

    // The whole client area: background, lines and outlines.
    void PaintWindow(HDC dc, const RECT& client, UINT dpi);
    // The window's background under `area`, in client coordinates.
    void PaintBackground(HDC dc, const RECT& area, UINT dpi);

    // An image control or picture box; `origin` is its place in the window.
    void DrawImage(const forms::Control& control, const DRAWITEMSTRUCT& item, POINT origin,
                   UINT dpi);
    // A button showing a picture on a face of its own colour.
    void DrawGraphicalButton(const forms::Control& control, const DRAWITEMSTRUCT& item);
    // A frame: its etched edge and its caption in the frame's colours.
    void PaintFrame(const forms::Control& control, HWND frame, HFONT font, HDC dc, UINT dpi);

  private:
    // The colour behind a control: its own, else the window's where it lies
    // on the window's face.
    forms::Colour ShownBackground(const forms::Control& control) const;
    COLORREF BackgroundOf(const forms::Control& control) const;

    const forms::Window& data_;
    std::map<COLORREF, UniqueBrush> brushes_;
    std::map<forms::Picture, Bitmap> bitmaps_;
    std::map<forms::Picture, UniqueIcon> icons_;
};

}  // namespace kavro::win32
