// The three windows' places and fonts at four screen densities: every place
// in pixels and every font height written out for each, and each control
// scaled with the screen from its place at 96 dpi.
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_data.h"
#include "win32/fonts.h"
#include "win32/wide_text.h"
#include "window_testing.h"

namespace kavro::win32::testing {
namespace {

using forms::Kind;

// GetWindowRect answers in screen coordinates. The rectangle is then mapped as two points, its top
// left and bottom right corners, straight to the window's client area, so a control inside a frame
// is not measured from that frame.
RECT PlaceInClient(HWND window, HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Places in pixels, written out for each DPI: the client areas and every
// control, a control in a frame in the window's client area too.
struct PixelPlaceCase {
    UINT dpi;
    const char* window;
    const char* control;  // empty: the client area
    RECT place;           // left, top, right, bottom in the client area
};

// Position and size are rounded apart, halves upwards, and the far edge is their sum. Form1's
// Text1 is 10 pixels high at 96 dpi with its top at 91: at 120 dpi the top is 113.75, so 114, the
// height 12.5, so 13, and the bottom 127, although 101 scaled by itself would give 126. Keep to
// this when adding rows.
constexpr PixelPlaceCase PixelPlaces[] = {
    {96, "Form1", "", {0, 0, 312, 228}},
    {96, "Form1", "Image2", {8, 8, 168, 35}},
    {96, "Form1", "Image1", {176, 8, 302, 108}},
    {96, "Form1", "Command1", {32, 40, 145, 73}},
    {96, "Form1", "Command3", {32, 72, 73, 105}},
    {96, "Form1", "Command4", {72, 72, 105, 105}},
    {96, "Form1", "Command2", {104, 72, 145, 105}},
    {96, "Form1", "Text1", {240, 91, 297, 101}},
    {96, "Form1", "Frame1", {8, 112, 305, 217}},
    {96, "Form1", "Label3(0)", {16, 128, 153, 145}},
    {96, "Form1", "Label1", {160, 128, 297, 145}},
    {96, "Form1", "List1", {16, 152, 297, 208}},
    {96, "Form2", "", {0, 0, 420, 251}},
    {96, "Form2", "Label1", {0, 0, 417, 17}},
    {96, "Form2", "Image1", {0, 16, 418, 253}},
    {96, "frmAbout", "", {0, 0, 546, 238}},
    {96, "frmAbout", "picIcon", {16, 0, 52, 36}},
    {96, "frmAbout", "lblTitle", {72, 0, 163, 24}},
    {96, "frmAbout", "Label6", {72, 24, 145, 41}},
    {96, "frmAbout", "Label1", {192, 8, 377, 41}},
    {96, "frmAbout", "Frame1", {8, 40, 377, 169}},
    {96, "frmAbout", "Label2", {16, 56, 369, 161}},
    {96, "frmAbout", "Label3", {16, 192, 121, 209}},
    {96, "frmAbout", "Label4", {120, 192, 273, 209}},
    {96, "frmAbout", "Label5", {24, 208, 265, 225}},
    {96, "frmAbout", "cmdOK", {288, 184, 372, 207}},
    {96, "frmAbout", "cmdSysInfo", {288, 208, 371, 231}},
    {96, "frmAbout", "Label8", {384, 32, 537, 57}},
    {96, "frmAbout", "Label7", {384, 56, 537, 233}},
    {120, "Form1", "", {0, 0, 390, 285}},
    {120, "Form1", "Image2", {10, 10, 210, 44}},
    {120, "Form1", "Image1", {220, 10, 378, 135}},
    {120, "Form1", "Command1", {40, 50, 181, 91}},
    {120, "Form1", "Command3", {40, 90, 91, 131}},
    {120, "Form1", "Command4", {90, 90, 131, 131}},
    {120, "Form1", "Command2", {130, 90, 181, 131}},
    {120, "Form1", "Text1", {300, 114, 371, 127}},
    {120, "Form1", "Frame1", {10, 140, 381, 271}},
    {120, "Form1", "Label3(0)", {20, 160, 191, 181}},
    {120, "Form1", "Label1", {200, 160, 371, 181}},
    {120, "Form1", "List1", {20, 190, 371, 260}},
    {120, "Form2", "", {0, 0, 525, 314}},
    {120, "Form2", "Label1", {0, 0, 521, 21}},
    {120, "Form2", "Image1", {0, 20, 523, 316}},
    {120, "frmAbout", "", {0, 0, 683, 298}},
    {120, "frmAbout", "picIcon", {20, 0, 65, 45}},
    {120, "frmAbout", "lblTitle", {90, 0, 204, 30}},
    {120, "frmAbout", "Label6", {90, 30, 181, 51}},
    {120, "frmAbout", "Label1", {240, 10, 471, 51}},
    {120, "frmAbout", "Frame1", {10, 50, 471, 211}},
    {120, "frmAbout", "Label2", {20, 70, 461, 201}},
    {120, "frmAbout", "Label3", {20, 240, 151, 261}},
    {120, "frmAbout", "Label4", {150, 240, 341, 261}},
    {120, "frmAbout", "Label5", {30, 260, 331, 281}},
    {120, "frmAbout", "cmdOK", {360, 230, 465, 259}},
    {120, "frmAbout", "cmdSysInfo", {360, 260, 464, 289}},
    {120, "frmAbout", "Label8", {480, 40, 671, 71}},
    {120, "frmAbout", "Label7", {480, 70, 671, 291}},
    {144, "Form1", "", {0, 0, 468, 342}},
    {144, "Form1", "Image2", {12, 12, 252, 53}},
    {144, "Form1", "Image1", {264, 12, 453, 162}},
    {144, "Form1", "Command1", {48, 60, 218, 110}},
    {144, "Form1", "Command3", {48, 108, 110, 158}},
    {144, "Form1", "Command4", {108, 108, 158, 158}},
    {144, "Form1", "Command2", {156, 108, 218, 158}},
    {144, "Form1", "Text1", {360, 137, 446, 152}},
    {144, "Form1", "Frame1", {12, 168, 458, 326}},
    {144, "Form1", "Label3(0)", {24, 192, 230, 218}},
    {144, "Form1", "Label1", {240, 192, 446, 218}},
    {144, "Form1", "List1", {24, 228, 446, 312}},
    {144, "Form2", "", {0, 0, 630, 377}},
    {144, "Form2", "Label1", {0, 0, 626, 26}},
    {144, "Form2", "Image1", {0, 24, 627, 380}},
    {144, "frmAbout", "", {0, 0, 819, 357}},
    {144, "frmAbout", "picIcon", {24, 0, 78, 54}},
    {144, "frmAbout", "lblTitle", {108, 0, 245, 36}},
    {144, "frmAbout", "Label6", {108, 36, 218, 62}},
    {144, "frmAbout", "Label1", {288, 12, 566, 62}},
    {144, "frmAbout", "Frame1", {12, 60, 566, 254}},
    {144, "frmAbout", "Label2", {24, 84, 554, 242}},
    {144, "frmAbout", "Label3", {24, 288, 182, 314}},
    {144, "frmAbout", "Label4", {180, 288, 410, 314}},
    {144, "frmAbout", "Label5", {36, 312, 398, 338}},
    {144, "frmAbout", "cmdOK", {432, 276, 558, 311}},
    {144, "frmAbout", "cmdSysInfo", {432, 312, 557, 347}},
    {144, "frmAbout", "Label8", {576, 48, 806, 86}},
    {144, "frmAbout", "Label7", {576, 84, 806, 350}},
    {192, "Form1", "", {0, 0, 624, 456}},
    {192, "Form1", "Image2", {16, 16, 336, 70}},
    {192, "Form1", "Image1", {352, 16, 604, 216}},
    {192, "Form1", "Command1", {64, 80, 290, 146}},
    {192, "Form1", "Command3", {64, 144, 146, 210}},
    {192, "Form1", "Command4", {144, 144, 210, 210}},
    {192, "Form1", "Command2", {208, 144, 290, 210}},
    {192, "Form1", "Text1", {480, 182, 594, 202}},
    {192, "Form1", "Frame1", {16, 224, 610, 434}},
    {192, "Form1", "Label3(0)", {32, 256, 306, 290}},
    {192, "Form1", "Label1", {320, 256, 594, 290}},
    {192, "Form1", "List1", {32, 304, 594, 416}},
    {192, "Form2", "", {0, 0, 840, 502}},
    {192, "Form2", "Label1", {0, 0, 834, 34}},
    {192, "Form2", "Image1", {0, 32, 836, 506}},
    {192, "frmAbout", "", {0, 0, 1092, 476}},
    {192, "frmAbout", "picIcon", {32, 0, 104, 72}},
    {192, "frmAbout", "lblTitle", {144, 0, 326, 48}},
    {192, "frmAbout", "Label6", {144, 48, 290, 82}},
    {192, "frmAbout", "Label1", {384, 16, 754, 82}},
    {192, "frmAbout", "Frame1", {16, 80, 754, 338}},
    {192, "frmAbout", "Label2", {32, 112, 738, 322}},
    {192, "frmAbout", "Label3", {32, 384, 242, 418}},
    {192, "frmAbout", "Label4", {240, 384, 546, 418}},
    {192, "frmAbout", "Label5", {48, 416, 530, 450}},
    {192, "frmAbout", "cmdOK", {576, 368, 744, 414}},
    {192, "frmAbout", "cmdSysInfo", {576, 416, 742, 462}},
    {192, "frmAbout", "Label8", {768, 64, 1074, 114}},
    {192, "frmAbout", "Label7", {768, 112, 1074, 466}},
};

// The place written out for a control (or, with an empty name, the client
// area) of a window at a DPI.
const RECT* WrittenPlace(UINT dpi, std::string_view window, std::string_view control) {
    // The names are compared by their characters, and the first matching row wins. The pointer
    // leads into the constant table, so it stays valid for the whole run; a null result means that
    // no row was written for that control at that DPI.
    for (const PixelPlaceCase& row : PixelPlaces) {
        if (row.dpi == dpi && window == row.window && control == row.control) return &row.place;
    }
    return nullptr;
}

// The character height a font of so many points asks for (a negative
// lfHeight), written out at 96, 120, 144 and 192 dpi.
struct FontHeightCase {
    double points;
    // In the order of Dpis: the height at index i belongs to the DPI at index i, so the two arrays
    // must grow together.
    std::array<LONG, 4> heights;
};

constexpr std::array<UINT, 4> Dpis{96, 120, 144, 192};

// A point is a 72nd of an inch, so the height is points times dpi over 72, rounded to the nearest
// pixel with halves upwards, and negated. For 8.25 points that is 11 at 96 dpi, 13.75 and so 14 at
// 120, 16.5 and so 17 at 144, and 22 at 192.
constexpr FontHeightCase FontHeights[] = {
    {6, {-8, -10, -12, -16}},     {6.75, {-9, -11, -14, -18}}, {8.25, {-11, -14, -17, -22}},
    {9.75, {-13, -16, -20, -26}}, {12, {-16, -20, -24, -32}},  {18, {-24, -30, -36, -48}},
};

std::optional<LONG> WrittenFontHeight(double points, UINT dpi) {
    for (const FontHeightCase& row : FontHeights) {
        // Comparing doubles exactly works here because the sizes in the table are whole numbers of
        // quarter points, which binary holds without rounding.
        if (row.points != points) continue;
        for (std::size_t i = 0; i < Dpis.size(); ++i) {
            if (Dpis[i] == dpi) return row.heights[i];
        }
    }
    // Reached for a size or a DPI that the tables lack. An empty optional equals no height, so the
    // comparison in the test fails instead of passing by chance.
    return std::nullopt;
}

// Tells the window of a new DPI without moving it to another screen. The suggested rectangle is
// simply the one it has now, and because the message is sent, not posted, the local rectangle
// lives until the window has handled it and the new layout can be measured on return.
void ChangeDpi(HWND window, UINT dpi) {
    RECT frame;
    GetWindowRect(window, &frame);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
}

// The parameter is the DPI. Each value runs with a fixture of its own, and so with a newly started
// program and newly opened windows.
class LayoutTest : public WindowTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(LayoutTest, EveryControlSitsAtItsPlaceInTwipsWithItsFont) {
    const UINT dpi = GetParam();
    for (FormWindow* window : OpenEveryWindow()) {
        ASSERT_NE(window, nullptr);
        const forms::Window& data = window->Data();
        SCOPED_TRACE(std::string(data.name));
        // Laid out at 96 dpi first, where a pixel is 15 twips: every other
        // DPI scales these places, each edge to within half a pixel.
        ChangeDpi(window->Hwnd(), 96);
        // Filled in the order of data.controls, so that the loop further down can pair each
        // control with its earlier place by index alone.
        std::vector<RECT> at96;
        for (const forms::Control& control : data.controls) {
            at96.push_back(PlaceInClient(window->Hwnd(), window->Control(control.name)));
        }
        // The whole window with its borders, as laid out at 96 dpi. It is handed over unscaled as
        // the suggested rectangle below.
        RECT frame;
        GetWindowRect(window->Hwnd(), &frame);
        // Asked first, as Windows asks before moving a window to a screen
        // of another DPI, the window names the size it then takes.
        SIZE asked{};
        // The answer must be nonzero, which tells Windows that the size was filled in; zero would
        // have it scale the window linearly by itself. As asked starts at zero, a size left
        // unwritten fails the comparison with the size taken.
        EXPECT_TRUE(SendMessageW(window->Hwnd(), WM_GETDPISCALEDSIZE, dpi,
                                 reinterpret_cast<LPARAM>(&asked)));
        SendMessageW(window->Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&frame));
        RECT taken;
        GetWindowRect(window->Hwnd(), &taken);
        EXPECT_EQ(asked.cx, taken.right - taken.left);
        EXPECT_EQ(asked.cy, taken.bottom - taken.top);
        // Sending WM_DPICHANGED does not alter what GetDpiForWindow reports. On a 96 dpi screen,
        // then, only the 96 case compares the client area here, while the controls are checked in
        // all four.
        if (dpi == GetDpiForWindow(window->Hwnd())) {
            RECT client;
            GetClientRect(window->Hwnd(), &client);
            const RECT* written = WrittenPlace(dpi, data.name, "");
            ASSERT_NE(written, nullptr);
            EXPECT_EQ(client.right, written->right);
            EXPECT_EQ(client.bottom, written->bottom);
        }
        // The scales are 1, 1.25, 1.5 and 2, which a double holds exactly, so a tie such as 12.5
        // rounded to 13 is off by exactly 0.5 and still passes.
        const double scale = dpi / 96.0;
        for (std::size_t index = 0; index < data.controls.size(); ++index) {
            const forms::Control& control = data.controls[index];
            SCOPED_TRACE(std::string(control.name));
            const HWND child = window->Control(control.name);
            ASSERT_NE(child, nullptr);
            const RECT place = PlaceInClient(window->Hwnd(), child);
            const RECT& small = at96[index];
            EXPECT_NEAR(place.left, small.left * scale, 0.5);
            EXPECT_NEAR(place.top, small.top * scale, 0.5);
            // Width and height are compared, not the right and bottom edges, because rounding both
            // position and size can move a far edge by more than half a pixel: Text1 on Form1 ends
            // at 127 at 120 dpi, where 101 scaled is 126.25.
            EXPECT_NEAR(place.right - place.left, (small.right - small.left) * scale, 0.5);
            EXPECT_NEAR(place.bottom - place.top, (small.bottom - small.top) * scale, 0.5);

            const LOGFONTW font = FontOf(child);
            EXPECT_EQ(font.lfHeight, WrittenFontHeight(control.font.points, dpi));
            // Checked both ways: a bold control needs a weight of at least FW_BOLD, and a control
            // that is not bold must stay below it.
            EXPECT_EQ(font.lfWeight >= FW_BOLD, control.font.bold);
            // Few systems have the script face: another stands in.
            EXPECT_EQ(font.lfFaceName, FaceToUse(control.font.face));

            if (control.kind == Kind::Label && control.wordWrap) {
                // The whole text shows, its last line too.
                const HDC dc = GetDC(child);
                // A fresh device context holds the system font, so the label's own must be
                // selected or the text would be measured in the wrong one.
                const HGDIOBJ previous = SelectObject(
                    dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
                RECT box;
                GetClientRect(child, &box);
                // With DT_CALCRECT nothing is drawn: DrawTextW wraps the text within the width
                // given here and moves the bottom down to the height it needs.
                RECT needed{0, 0, box.right, 0};
                const std::wstring text = Widen(Text(child));
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                          DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
                // An expectation and not an assertion, so that a failure still reaches the lines
                // that restore the font and release the context.
                EXPECT_LE(needed.bottom, box.bottom);
                SelectObject(dc, previous);
                ReleaseDC(child, dc);
            }
        }
    }
}

// A further DPI needs its rows in PixelPlaces, an entry in Dpis and a height in each row of
// FontHeights; without them the lookups come back empty and the tests fail. The values also apply
// to the test defined below.
INSTANTIATE_TEST_SUITE_P(Dpi, LayoutTest, ::testing::Values(96u, 120u, 144u, 192u));

// Checks the table both ways: first that each control of the window has a row at this DPI, then
// that each row for the window matches what is on screen. The first half catches a control added
// to the form data without its row.
TEST_P(LayoutTest, PlacesInPixelsAreAsWrittenOut) {
    const UINT dpi = GetParam();
    for (FormWindow* window : OpenEveryWindow()) {
        ChangeDpi(window->Hwnd(), dpi);
        for (const forms::Control& control : window->Data().controls) {
            EXPECT_NE(WrittenPlace(dpi, window->Data().name, control.name), nullptr)
                << control.name << " has its row at " << dpi << " dpi";
        }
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
            // The edges are compared exactly, with no half pixel of tolerance, and one by one
            // because RECT has no equality operator; a failure then names the edge.
            EXPECT_EQ(place.left, expected.place.left);
            EXPECT_EQ(place.top, expected.place.top);
            EXPECT_EQ(place.right, expected.place.right);
            EXPECT_EQ(place.bottom, expected.place.bottom);
        }
    }
}

}  // namespace
}  // namespace kavro::win32::testing
