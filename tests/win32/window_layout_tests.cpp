// The three windows' places and fonts against the shared window data at
// four screen densities, and places in pixels written out for each.
#include <windows.h>

#include <cmath>
#include <string>

#include "forms/form_data.h"
#include "win32/fonts.h"
#include "win32/wide_text.h"
#include "window_testing.h"

namespace kavro::win32::testing {
namespace {

using forms::Kind;

RECT PlaceInClient(HWND window, HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

class LayoutTest : public WindowTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(LayoutTest, EveryControlSitsAtItsPlaceInTwipsWithItsFont) {
    const UINT dpi = GetParam();
    for (FormWindow* window : OpenEveryWindow()) {
        ASSERT_NE(window, nullptr);
        const forms::Window& data = window->Data();
        SCOPED_TRACE(std::string(data.name));
        RECT frame;
        GetWindowRect(window->Hwnd(), &frame);
        // Asked first, as Windows asks before moving a window to a screen
        // of another DPI, the window names the size it then takes.
        SIZE asked{};
        EXPECT_TRUE(SendMessageW(window->Hwnd(), WM_GETDPISCALEDSIZE, dpi,
                                 reinterpret_cast<LPARAM>(&asked)));
        SendMessageW(window->Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&frame));
        RECT taken;
        GetWindowRect(window->Hwnd(), &taken);
        EXPECT_EQ(asked.cx, taken.right - taken.left);
        EXPECT_EQ(asked.cy, taken.bottom - taken.top);
        if (dpi == GetDpiForWindow(window->Hwnd())) {
            RECT client;
            GetClientRect(window->Hwnd(), &client);
            EXPECT_EQ(client.right, MulDiv(data.clientWidth, dpi, 1440));
            EXPECT_EQ(client.bottom, MulDiv(data.clientHeight, dpi, 1440));
        }
        for (const forms::Control& control : data.controls) {
            SCOPED_TRACE(std::string(control.name));
            const HWND child = window->Control(control.name);
            ASSERT_NE(child, nullptr);
            const forms::TwipsRect twips = forms::PlaceInWindow(data, control);
            const RECT place = PlaceInClient(window->Hwnd(), child);
            EXPECT_EQ(place.left, MulDiv(twips.left, dpi, 1440));
            EXPECT_EQ(place.top, MulDiv(twips.top, dpi, 1440));
            EXPECT_EQ(place.right - place.left, MulDiv(control.place.width, dpi, 1440));
            EXPECT_EQ(place.bottom - place.top, MulDiv(control.place.height, dpi, 1440));

            const LOGFONTW font = FontOf(child);
            EXPECT_EQ(font.lfHeight, -std::lround(control.font.points * dpi / 72.0));
            EXPECT_EQ(font.lfWeight >= FW_BOLD, control.font.bold);
            // Few systems have the script face: another stands in.
            EXPECT_EQ(font.lfFaceName, FaceToUse(control.font.face));

            if (control.kind == Kind::Label && control.wordWrap) {
                // The whole text shows, its last line too.
                const HDC dc = GetDC(child);
                const HGDIOBJ previous = SelectObject(
                    dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
                RECT box;
                GetClientRect(child, &box);
                RECT needed{0, 0, box.right, 0};
                const std::wstring text = Widen(Text(child));
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                          DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
                EXPECT_LE(needed.bottom, box.bottom);
                SelectObject(dc, previous);
                ReleaseDC(child, dc);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, LayoutTest, ::testing::Values(96u, 120u, 144u, 192u));

// Places in pixels, written out for each DPI: the client areas, and
// controls at the window's top level, inside a frame and at its foot.
struct PixelPlaceCase {
    UINT dpi;
    const char* window;
    const char* control;  // empty: the client area
    RECT place;           // left, top, right, bottom in the client area
};

constexpr PixelPlaceCase PixelPlaces[] = {
    {96, "Form1", "", {0, 0, 312, 228}},
    {96, "Form1", "Command1", {32, 40, 145, 73}},
    {96, "Form1", "Label3(0)", {16, 128, 153, 145}},
    {96, "Form1", "List1", {16, 152, 297, 208}},
    {96, "frmAbout", "", {0, 0, 546, 238}},
    {96, "frmAbout", "cmdOK", {288, 184, 372, 207}},
    {120, "Form1", "", {0, 0, 390, 285}},
    {120, "Form1", "Command1", {40, 50, 181, 91}},
    {120, "Form1", "Label3(0)", {20, 160, 191, 181}},
    {120, "Form1", "List1", {20, 190, 371, 260}},
    {120, "frmAbout", "", {0, 0, 683, 298}},
    {120, "frmAbout", "cmdOK", {360, 230, 465, 259}},
    {144, "Form1", "", {0, 0, 468, 342}},
    {144, "Form1", "Command1", {48, 60, 218, 110}},
    {144, "Form1", "Label3(0)", {24, 192, 230, 218}},
    {144, "Form1", "List1", {24, 228, 446, 312}},
    {144, "frmAbout", "", {0, 0, 819, 357}},
    {144, "frmAbout", "cmdOK", {432, 276, 558, 311}},
    {192, "Form1", "", {0, 0, 624, 456}},
    {192, "Form1", "Command1", {64, 80, 290, 146}},
    {192, "Form1", "Label3(0)", {32, 256, 306, 290}},
    {192, "Form1", "List1", {32, 304, 594, 416}},
    {192, "frmAbout", "", {0, 0, 1092, 476}},
    {192, "frmAbout", "cmdOK", {576, 368, 744, 414}},
};

TEST_P(LayoutTest, PlacesInPixelsAreAsWrittenOut) {
    const UINT dpi = GetParam();
    for (FormWindow* window : OpenEveryWindow()) {
        RECT frame;
        GetWindowRect(window->Hwnd(), &frame);
        SendMessageW(window->Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&frame));
        for (const PixelPlaceCase& expected : PixelPlaces) {
            if (expected.dpi != dpi || window->Data().name != expected.window) continue;
            SCOPED_TRACE(std::string(expected.window) + " " + expected.control);
            RECT place;
            if (*expected.control == '\0') {
                // The window's own DPI sizes the client area; a DPI it was
                // only told of sizes the controls.
                if (dpi != GetDpiForWindow(window->Hwnd())) continue;
                GetClientRect(window->Hwnd(), &place);
            } else {
                place = PlaceInClient(window->Hwnd(), window->Control(expected.control));
            }
            EXPECT_EQ(place.left, expected.place.left);
            EXPECT_EQ(place.top, expected.place.top);
            EXPECT_EQ(place.right, expected.place.right);
            EXPECT_EQ(place.bottom, expected.place.bottom);
        }
    }
}

}  // namespace
}  // namespace kavro::win32::testing
