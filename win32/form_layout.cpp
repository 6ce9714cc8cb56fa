/*
 * Turns the form data's twips into pixel rectangles, frame sizes and fonts for a given DPI, and
 * moves windows to their place on the screen. The shared code in forms/ decides the positions; the
 * functions here gather the measurements it needs from Windows and apply its answer. FittedFont
 * measures with the control's own client area, so the control must already have its size for that
 * DPI.
 */
#include "win32/form_layout.h"

#include <string>

#include "forms/fonts.h"
#include "forms/placement.h"
#include "win32/control_kinds.h"
#include "win32/wide_text.h"

namespace kavro::win32 {
namespace {

// The monitor's area without the taskbar. A window that lies on no monitor gets the primary one's.
RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

}  // namespace

forms::ScreenRect ToScreenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Position and size are converted separately and then added: 1440 twips from the left and 720 wide
// at 96 dpi give x 96 and a right edge of 144.
RECT ControlRect(const forms::Window& window, const forms::Control& control, UINT dpi) {
    const forms::TwipsRect place = forms::PlaceInWindow(window, control);
    const int x = TwipsToPixels(place.left, dpi);
    const int y = TwipsToPixels(place.top, dpi);
    return {x, y, x + TwipsToPixels(place.width, dpi), y + TwipsToPixels(place.height, dpi)};
}

SIZE FrameSize(HWND window, const forms::Window& data, UINT dpi) {
    RECT frame{0, 0, TwipsToPixels(data.clientWidth, dpi), TwipsToPixels(data.clientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
                             dpi);
    // The adjusted rectangle starts at negative coordinates, so the size is a difference: a client
    // width of 400 with 8 pixels of frame on each side runs from -8 to 408, which makes 416.
    return {frame.right - frame.left, frame.bottom - frame.top};
}

UniqueFont FittedFont(const forms::Control& data, const forms::Font& wanted, HWND control,
                      UINT dpi) {
    UniqueFont font = MakeFont(wanted, dpi);
    if (!forms::NarrowsToFit(data)) return font;
    // Where the system's face for a font of the design is wider than the
    // design's (Wine's stand-in for "MS Sans Serif" is), a wrapped text
    // would lose its last lines: its letters are narrowed, as far as the
    // shared limit allows, until the whole text fits its box.
    RECT box;
    GetClientRect(control, &box);
    const std::wstring text = Widen(WindowText(data));
    WindowDc dc(control);
    const auto fits = [&](HFONT candidate) {
        SelectedObject selected(dc.get(), candidate);
        // DT_CALCRECT draws nothing: it wraps the text at the box's width and sets `bottom` to the
        // height needed.
        RECT needed{0, 0, box.right, 0};
        DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
        return needed.bottom <= box.bottom;
    };
    TEXTMETRICW metrics{};
    {
        // Selected only within this block, as GDI will not delete a font that is still selected
        // when the loop replaces it.
        SelectedObject selected(dc.get(), font.get());
        GetTextMetricsW(dc.get(), &metrics);
    }
    const int natural = static_cast<int>(metrics.tmAveCharWidth);
    // One pixel narrower each time, stopping at the first font that fits. If the limit were 80
    // percent, a natural width of 6 would allow 5 (500 against 480) but not 4. Where even the
    // narrowest does not fit, that one is returned.
    for (int width = natural - 1;
         !fits(font.get()) && width * 100 >= natural * forms::NarrowestTextPercent; --width) {
        font = MakeFont(wanted, dpi, width);
    }
    return font;
}

void CentreOnWorkArea(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    const forms::ScreenPoint place = forms::CentredPlace(
        {frame.right - frame.left, frame.bottom - frame.top}, ToScreenRect(WorkArea(window)));
    SetWindowPos(window, nullptr, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Centres the window instead if the other is null or hidden, or if a rectangle cannot be read.
void PlaceBesideMainWindow(HWND window, HWND other) {
    RECT mainFrame;
    RECT client;
    RECT own;
    if (other == nullptr || !IsWindowVisible(other) || !GetWindowRect(other, &mainFrame) ||
        !GetClientRect(other, &client) || !GetWindowRect(window, &own)) {
        CentreOnWorkArea(window);
        return;
    }
    // The client rectangle starts at 0, 0 in its own window; both corners are moved to screen
    // coordinates to match the frame.
    MapWindowPoints(other, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const forms::ScreenPoint place = forms::StatisticsWindowPlace(
        {.frame = ToScreenRect(mainFrame),
         .client = ToScreenRect(client),
         .dpi = static_cast<int>(GetDpiForWindow(other))},
        {own.right - own.left, own.bottom - own.top}, ToScreenRect(WorkArea(other)));
    SetWindowPos(window, nullptr, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kavro::win32
