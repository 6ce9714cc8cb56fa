// The three windows as a user meets them: places, texts, fonts, colours and
// styles against the shared window data at four screen densities; focus,
// Tab and dialog keys; a run; and which windows exist when.
#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "forms/announcements.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/frm_about.h"
#include "forms/scheme_colours.h"
#include "win32/colours.h"
#include "win32/fonts.h"
#include "win32/form1.h"
#include "win32/form2.h"
#include "win32/frm_about.h"
#include "win32/pictures.h"
#include "win32/system_error.h"
#include "win32/wide_text.h"
#include "window_testing.h"

namespace kavro::win32::testing {
namespace {

using forms::Kind;

// A control that still uses the system font answers WM_GETFONT with a null handle; GetObjectW then
// fails and the zeroed LOGFONTW comes back, with height 0 and an empty face name. The handle stays
// the control's own: this reads a description of the font and must not delete it.
LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    return font;
}

// GetWindowRect answers in screen coordinates, and MapWindowPoints with a null source window
// converts from the screen. The 2 treats the RECT as two points, its top left and bottom right
// corners. The place is taken against the form and not the control's parent, so a control inside a
// frame is measured from the form's client area too.
RECT PlaceInClient(HWND window, HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The shared fixture for the tests that drive open windows. The parameterised fixtures below
// derive from it and add their own case type.
class WindowTest : public ProgramTest {
  protected:
    // Dereferences without a check, so Main() and MainControl() may be used only while the main
    // window is open. Once it has been closed, MainWindow() returns null, as the closing test
    // further down expects.
    Form1& Main() { return *program->MainWindow(); }
    HWND MainControl(std::string_view name) { return Main().Control(name); }

    // Every window of the program, open.
    std::vector<FormWindow*> OpenEveryWindow() {
        // Command3 brings up the information dialog and Command4 the statistics window, so both
        // clicks have to come before the pointers are gathered. A window that failed to open would
        // show up as a null pointer, which the first layout test asserts against. The pointers
        // serve only until their windows close.
        Click(MainControl("Command3"));
        Click(MainControl("Command4"));
        return {program->MainWindow(), program->AboutDialog(), program->Statistics()};
    }
};

// The parameter is the screen density in dots per inch that the windows are told of.
class LayoutTest : public WindowTest, public ::testing::WithParamInterface<UINT> {};

// The form is told of the density by message, so no real screen of that density is needed. What it
// then shows is compared with the twips in the shared data, converted here with the same formula
// for each control.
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
        // wParam carries the density and lParam points at the SIZE to fill in. The size starts as
        // zero, so a window that returned TRUE without filling it in would fail the comparison
        // with its real size below.
        EXPECT_TRUE(SendMessageW(window->Hwnd(), WM_GETDPISCALEDSIZE, dpi,
                                 reinterpret_cast<LPARAM>(&asked)));
        // WM_DPICHANGED takes the horizontal density in the low word and the vertical one in the
        // high word. The rectangle offered as the suggested place is the present frame, so at a
        // new density the window has to take the size it named above and not the one offered here.
        SendMessageW(window->Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&frame));
        RECT taken;
        GetWindowRect(window->Hwnd(), &taken);
        EXPECT_EQ(asked.cx, taken.right - taken.left);
        EXPECT_EQ(asked.cy, taken.bottom - taken.top);
        // GetDpiForWindow goes on reporting the real density whatever the message said, so the
        // client area is compared only in the run where the two agree. There are 1440 twips to the
        // inch: 4680 twips at 96 dpi make 4680 * 96 / 1440 = 312 pixels.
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
            // Gives left and top relative to the window, also for a control that a frame holds,
            // which matches what PlaceInClient measures. Width and height come from the control's
            // own place.
            const forms::TwipsRect twips = forms::PlaceInWindow(data, control);
            const RECT place = PlaceInClient(window->Hwnd(), child);
            EXPECT_EQ(place.left, MulDiv(twips.left, dpi, 1440));
            EXPECT_EQ(place.top, MulDiv(twips.top, dpi, 1440));
            // Position and size are rounded separately, so the right edge is the rounded left plus
            // the rounded width. It can lie a pixel away from what converting the right edge
            // itself would give.
            EXPECT_EQ(place.right - place.left, MulDiv(control.place.width, dpi, 1440));
            EXPECT_EQ(place.bottom - place.top, MulDiv(control.place.height, dpi, 1440));

            const LOGFONTW font = FontOf(child);
            // A negative lfHeight asks for the height of the characters without the leading above
            // them, which is what a point size means. At 72 points to the inch, 8 points at 96 dpi
            // are 10.67 pixels, so -11; at 120 dpi they are 13.33, so -13.
            EXPECT_EQ(font.lfHeight, -std::lround(control.font.points * dpi / 72.0));
            // Compared as a yes or no, since a weight heavier than FW_BOLD still counts as bold.
            EXPECT_EQ(font.lfWeight >= FW_BOLD, control.font.bold);
            // Few systems have the script face: another stands in.
            EXPECT_EQ(font.lfFaceName, FaceToUse(control.font.face));

            if (control.kind == Kind::Label && control.wordWrap) {
                // The whole text shows, its last line too.
                const HDC dc = GetDC(child);
                // A DC from GetDC does not start with the control's font. Without this selection
                // the text would be measured in the default font and the result would say nothing
                // about the label.
                const HGDIOBJ previous = SelectObject(
                    dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
                RECT box;
                GetClientRect(child, &box);
                // The width is fixed at the label's client width and the bottom starts at 0. With
                // DT_CALCRECT, DrawTextW draws nothing: it breaks the text at that width and moves
                // the bottom down to the height the lines need.
                RECT needed{0, 0, box.right, 0};
                const std::wstring text = Widen(Text(child));
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                          DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
                EXPECT_LE(needed.bottom, box.bottom);
                // The DC gets its former font back before it is released, so the control's font is
                // no longer selected into it.
                SelectObject(dc, previous);
                ReleaseDC(child, dc);
            }
        }
    }
}

// 100, 125, 150 and 200 percent scaling. PixelPlaces has rows for these four values; a further
// density would still run here, but would find no rows to compare in the test of written-out
// places.
INSTANTIATE_TEST_SUITE_P(Dpi, LayoutTest, ::testing::Values(96u, 120u, 144u, 192u));

// Places in pixels, written out for each DPI: the client areas, and
// controls at the window's top level, inside a frame and at its foot.
struct PixelPlaceCase {
    // Selects the rows for one run; it is compared with the test's parameter.
    UINT dpi;
    const char* window;
    const char* control;  // empty: the client area
    RECT place;           // left, top, right, bottom in the client area
};

// Literal pixels, so that a mistake in the conversion formula cannot cancel itself out, as it
// could where the test converts twips the same way. Halves round up: Command1 is 113 pixels wide
// at 96 dpi, which gives 169.5 at 144, so the row runs from 48 to 218, a width of 170. The about
// window's 546 gives 682.5 at 120, written as 683.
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

// Goes through the whole table for each open window and picks the rows of this window and density.
// A window without rows, such as Form2, is passed through without a comparison.
TEST_P(LayoutTest, PlacesInPixelsAreAsWrittenOut) {
    const UINT dpi = GetParam();
    for (FormWindow* window : OpenEveryWindow()) {
        RECT frame;
        GetWindowRect(window->Hwnd(), &frame);
        // Sent for the real density as well. The layout is then the answer to this message in all
        // four runs, and not what was left from opening the window.
        SendMessageW(window->Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&frame));
        for (const PixelPlaceCase& expected : PixelPlaces) {
            if (expected.dpi != dpi || window->Data().name != expected.window) continue;
            SCOPED_TRACE(std::string(expected.window) + " " + expected.control);
            RECT place;
            // GetClientRect starts at 0, 0, so the rows for a client area have zeros for left and
            // top, and right and bottom are its width and height.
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

// One question to ChooseFace: the face asked for, the faces that count as installed, and the face
// it has to answer with.
struct FaceCase {
    const char* face;
    std::vector<std::wstring> onTheSystem;
    const wchar_t* chosen;
};

TEST(FailureTest, NamesTheStepAndTheSystemsReason) {
    // The expected text is built from three parts: the step as given, a colon with the system's
    // own message, and the number in brackets. The middle part depends on the system's language,
    // so only the beginning and the end are compared.
    const std::string known =
        kavro::win32::DescribeFailure("the window KavroForm1 could not be created", 1411);
    // rfind with start position 0 can match only at the very beginning, so this is a test for a
    // prefix.
    EXPECT_EQ(known.rfind("the window KavroForm1 could not be created: ", 0), 0u) << known;
    // System messages normally end in a line break. The number has to follow the message's full
    // stop after a single space, which holds only if that break has been removed.
    EXPECT_TRUE(known.ends_with(". (error 1411)")) << "no line break kept: " << known;
    // A code the system has no message for still gives the number.
    EXPECT_EQ(kavro::win32::DescribeFailure("the step", 0x2000'FFFF), "the step (error 536936447)");
}

TEST(FaceTest, AMissingFaceGivesWayToItsNearestSubstitute) {
    // The installed faces are part of the case, so the outcome does not depend on the machine. The
    // order of preference has to be ChooseFace's own: in the second row Kaushan Script is listed
    // first, yet Segoe Script is expected. With nothing installed, the script face ends at MS Sans
    // Serif while MS Serif is answered with its own name.
    const FaceCase cases[] = {
        {"BrushScript BT", {L"BrushScript BT", L"Kaushan Script"}, L"BrushScript BT"},
        {"BrushScript BT", {L"Kaushan Script", L"Segoe Script"}, L"Segoe Script"},
        {"BrushScript BT", {L"Kaushan Script"}, L"Kaushan Script"},
        {"BrushScript BT", {}, L"MS Sans Serif"},
        {"BrushScript BT", {L"Microsoft Sans Serif"}, L"Microsoft Sans Serif"},
        {"MS Serif", {}, L"MS Serif"},
        // The bitmap faces give way to an outline substitute where there is one.
        {"MS Serif", {L"MS Serif", L"Liberation Serif"}, L"Liberation Serif"},
        {"MS Serif", {L"MS Serif"}, L"MS Serif"},
        {"MS Sans Serif", {L"MS Sans Serif", L"Microsoft Sans Serif"}, L"Microsoft Sans Serif"},
        {"MS Serif", {L"Times New Roman", L"Liberation Serif"}, L"Liberation Serif"},
        {"MS Sans Serif", {L"Arial", L"Microsoft Sans Serif"}, L"Microsoft Sans Serif"},
        {"Arial", {L"Liberation Sans"}, L"Liberation Sans"},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.chosen);
        // ChooseFace asks about faces through this callback and not through the system, so a
        // made-up list can stand for the installed fonts. Names are matched exactly, upper and
        // lower case included.
        EXPECT_EQ(ChooseFace(c.face,
                             [&](const std::wstring& face) {
                                 return std::ranges::find(c.onTheSystem, face) !=
                                        c.onTheSystem.end();
                             }),
                  c.chosen);
    }
}

// Every stored picture decodes, at its size for 96 dpi and twice it for
// 192, see-through where it is drawn so (the logo around its letters).
TEST(PictureTest, EveryPictureDecodesAtBothSizes) {
    // The size is the one for 96 dpi; the loop doubles it for 192.
    struct Case {
        forms::Picture picture;
        SIZE size;
        bool alpha;
    };
    for (const Case& c : {Case{forms::Picture::Background, {360, 288}, false},
                          Case{forms::Picture::Logo, {264, 62}, true},
                          Case{forms::Picture::ProcessorCard, {173, 121}, false},
                          Case{forms::Picture::Chart, {414, 233}, false}}) {
        for (const UINT dpi : {96u, 192u}) {
            // Puts picture and density into one number for the failure message: a picture whose
            // enumerator is 2 shows as 2192 at 192 dpi.
            SCOPED_TRACE(static_cast<int>(c.picture) * 1000 + static_cast<int>(dpi));
            const Bitmap bitmap = LoadPictureBitmap(c.picture, dpi);
            // Stops the test here, because the size, dpi and alpha of a picture that was not
            // loaded would only add misleading failures.
            ASSERT_TRUE(bitmap.handle);
            const int scale = dpi == 96 ? 1 : 2;
            EXPECT_EQ(bitmap.size.cx, c.size.cx * scale);
            EXPECT_EQ(bitmap.size.cy, c.size.cy * scale);
            // The bitmap has to carry the density it was drawn for as well as its size.
            // DrawAtScreenScale is given the same structure and needs that density to work out the
            // scale.
            EXPECT_EQ(bitmap.dpi, 96u * scale);
            EXPECT_EQ(bitmap.alpha, c.alpha);
        }
    }
}

// The picture's own density, the screen's density, and one pixel whose colour shows whether the
// picture reaches that point and with which half. Red and blue are the picture's halves; green is
// window it did not cover.
struct BackgroundCase {
    const char* what;
    UINT pictureDpi;
    UINT screenDpi;
    POINT probe;
    COLORREF expected;
};

class BackgroundTest : public ::testing::TestWithParam<BackgroundCase> {};

// A marble stand-in, red on its left half and blue on its right, drawn for
// one dpi on a screen of another into a green window of 500 by 400 pixels.
TEST_P(BackgroundTest, PictureIsDrawnOnceAtTheScreensScaleFromTheTopLeft) {
    const BackgroundCase& c = GetParam();
    constexpr COLORREF Red = RGB(255, 0, 0);
    constexpr COLORREF Blue = RGB(0, 0, 255);
    constexpr COLORREF Green = RGB(0, 255, 0);
    // The picture is made the way the stored ones come: 360 by 288 for 96 dpi, or 720 by 576 for
    // 192.
    const int scale = c.pictureDpi == 96 ? 1 : 2;
    const HDC screen = GetDC(nullptr);
    Bitmap picture;
    picture.size = {360 * scale, 288 * scale};
    picture.dpi = c.pictureDpi;
    // Made compatible with the screen and not with the memory DC. A fresh memory DC holds a
    // one-pixel monochrome bitmap, and a bitmap compatible with that would have no colours.
    picture.handle.reset(CreateCompatibleBitmap(screen, picture.size.cx, picture.size.cy));
    const HDC pictureDc = CreateCompatibleDC(screen);
    const HGDIOBJ oldPicture = SelectObject(pictureDc, picture.handle.get());
    // Covers the left half for red; the OffsetRect below moves the same rectangle by its own width
    // for blue. For the 360 pixel picture that is 0 to 180 and then 180 to 360.
    RECT half{0, 0, picture.size.cx / 2, picture.size.cy};
    UniqueBrush red(CreateSolidBrush(Red));
    UniqueBrush blue(CreateSolidBrush(Blue));
    UniqueBrush green(CreateSolidBrush(Green));
    FillRect(pictureDc, &half, red.get());
    OffsetRect(&half, picture.size.cx / 2, 0);
    FillRect(pictureDc, &half, blue.get());
    // A bitmap can be selected into only one DC at a time, so it has to leave this one before
    // drawing code can select it into another.
    SelectObject(pictureDc, oldPicture);
    DeleteDC(pictureDc);

    const RECT window{0, 0, 500, 400};
    UniqueBitmap target(CreateCompatibleBitmap(screen, window.right, window.bottom));
    const HDC dc = CreateCompatibleDC(screen);
    const HGDIOBJ oldTarget = SelectObject(dc, target.get());
    FillRect(dc, &window, green.get());
    // The scale is the screen's density over the picture's. At 120 from 96 the picture is 450 wide
    // and its colours meet at 225, so x = 220 is still red. At 144 from 192 they meet at 270, so x
    // = 280 is blue, and the height of 576 * 144 / 192 = 432 runs past the window's 400, so y =
    // 390 still shows the picture.
    DrawAtScreenScale(dc, picture, c.screenDpi, window);
    EXPECT_EQ(GetPixel(dc, c.probe.x, c.probe.y), c.expected);
    // The target has to leave the DC before its owner deletes it at the end of the scope, as GDI
    // does not delete a bitmap that is still selected.
    SelectObject(dc, oldTarget);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

// 360 pixels wide at 96 dpi: 450 at 120 dpi, 540 at 144 from the double
// size, 270 at 72.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackgroundTest,
    ::testing::Values(BackgroundCase{"At96", 96, 96, {350, 10}, RGB(0, 0, 255)},
                      BackgroundCase{"NothingBeyondAt96", 96, 96, {370, 10}, RGB(0, 255, 0)},
                      BackgroundCase{"GrownAt120", 96, 120, {440, 10}, RGB(0, 0, 255)},
                      BackgroundCase{"NotRepeatedAt120", 96, 120, {460, 10}, RGB(0, 255, 0)},
                      BackgroundCase{"LeftHalfAt120", 96, 120, {220, 10}, RGB(255, 0, 0)},
                      BackgroundCase{"DoubleSizeShrunkAt144", 192, 144, {280, 10}, RGB(0, 0, 255)},
                      BackgroundCase{"DoubleSizeCutOffAt144", 192, 144, {10, 390}, RGB(255, 0, 0)},
                      BackgroundCase{"NotStretchedAt72", 96, 72, {300, 10}, RGB(0, 255, 0)}),
    [](const auto& info) { return std::string(info.param.what); });

// Compares the live windows with the data they are built from, so a control added to the data is
// covered without a change here.
TEST_F(WindowTest, EveryControlShowsItsTextAndStopsTabWhereItsDataSays) {
    for (FormWindow* window : OpenEveryWindow()) {
        SCOPED_TRACE(std::string(window->Data().name));
        for (const forms::Control& control : window->Data().controls) {
            SCOPED_TRACE(std::string(control.name));
            const HWND child = window->Control(control.name);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            // A negative tabIndex in the data marks a control that Tab passes by.
            EXPECT_EQ((style & WS_TABSTOP) != 0, control.tabIndex >= 0);
            // What a screen reader reads: the caption, or the name of a
            // control without one.
            const std::string_view text =
                control.caption.empty() ? control.accessibleName : control.caption;
            // A control with neither a caption nor an accessible name has nothing to compare and
            // is left out.
            if (!text.empty()) {
                // The raw window text is compared, so a caption has to reach the control exactly
                // as the data has it, with the mark of its access key.
                EXPECT_EQ(Text(child), text);
            }
        }
    }
}

// What each control is, written out: its standard class, the type bits of
// its style, whether the system draws its border, and the role a screen
// reader is told.
struct NamedControlCase {
    const char* window;
    const char* control;
    const wchar_t* className;
    // The bits of the style to compare. A mask of 0 with type 0, as for List1, leaves the type
    // unchecked.
    LONG typeMask;
    LONG type;
    bool border;
    LONG role;
};

// Button and static types are numbers held in the low bits of the style, not separate flags.
// Testing single bits would confuse one type with another, so the whole field is masked out and
// compared for equality.
constexpr LONG ButtonType = BS_TYPEMASK;
constexpr LONG StaticType = SS_TYPEMASK;
// ES_LEFT is 0 and cannot be tested as a bit. Masking with both other alignments makes a result of
// 0 mean left, as the row for Label4 needs.
constexpr LONG EditAlign = ES_CENTER | ES_RIGHT;

// Class and role are checked apart because they can differ: Label4 and Label5 of the about window
// are edit controls that a screen reader is to hear as static text, and Command4 is owner-drawn
// but still a push button. The order of rows does not matter, but a control must not have two,
// since the count at the end of the test relies on it.
constexpr NamedControlCase NamedControls[] = {
    {"Form1", "Image2", L"Static", StaticType, SS_OWNERDRAW, false, ROLE_SYSTEM_GRAPHIC},
    {"Form1", "Image1", L"Static", StaticType, SS_OWNERDRAW, false, ROLE_SYSTEM_GRAPHIC},
    {"Form1", "Command1", L"Button", ButtonType, BS_PUSHBUTTON, false, ROLE_SYSTEM_PUSHBUTTON},
    {"Form1", "Command3", L"Button", ButtonType, BS_PUSHBUTTON, false, ROLE_SYSTEM_PUSHBUTTON},
    {"Form1", "Command4", L"Button", ButtonType, BS_OWNERDRAW, false, ROLE_SYSTEM_PUSHBUTTON},
    {"Form1", "Command2", L"Button", ButtonType, BS_PUSHBUTTON, false, ROLE_SYSTEM_PUSHBUTTON},
    {"Form1", "Text1", L"Edit", EditAlign, ES_RIGHT, false, ROLE_SYSTEM_TEXT},
    {"Form1", "Frame1", L"Button", ButtonType, BS_GROUPBOX, false, ROLE_SYSTEM_GROUPING},
    {"Form1", "Label3(0)", L"Static", StaticType, SS_CENTER, true, ROLE_SYSTEM_STATICTEXT},
    {"Form1", "Label1", L"Static", StaticType, SS_CENTER, true, ROLE_SYSTEM_STATICTEXT},
    {"Form1", "List1", L"ListBox", 0, 0, false, ROLE_SYSTEM_LIST},
    {"Form2", "Label1", L"Static", StaticType, SS_CENTER, false, ROLE_SYSTEM_STATICTEXT},
    {"Form2", "Image1", L"Static", StaticType, SS_OWNERDRAW, false, ROLE_SYSTEM_GRAPHIC},
    {"frmAbout", "picIcon", L"Static", StaticType, SS_OWNERDRAW, false, ROLE_SYSTEM_GRAPHIC},
    {"frmAbout", "lblTitle", L"Static", StaticType, SS_LEFTNOWORDWRAP, false,
     ROLE_SYSTEM_STATICTEXT},
    {"frmAbout", "Label6", L"Static", StaticType, SS_LEFTNOWORDWRAP, false, ROLE_SYSTEM_STATICTEXT},
    {"frmAbout", "Label1", L"Static", StaticType, SS_CENTER, false, ROLE_SYSTEM_STATICTEXT},
    {"frmAbout", "Frame1", L"Button", ButtonType, BS_GROUPBOX, false, ROLE_SYSTEM_GROUPING},
    {"frmAbout", "Label2", L"Static", StaticType, SS_LEFT, false, ROLE_SYSTEM_STATICTEXT},
    {"frmAbout", "Label3", L"Static", StaticType, SS_LEFTNOWORDWRAP, false, ROLE_SYSTEM_STATICTEXT},
    {"frmAbout", "Label4", L"Edit", EditAlign, ES_LEFT, false, ROLE_SYSTEM_STATICTEXT},
    {"frmAbout", "Label5", L"Edit", EditAlign, ES_CENTER, false, ROLE_SYSTEM_STATICTEXT},
    {"frmAbout", "cmdOK", L"Button", ButtonType, BS_DEFPUSHBUTTON, false, ROLE_SYSTEM_PUSHBUTTON},
    {"frmAbout", "cmdSysInfo", L"Button", ButtonType, BS_PUSHBUTTON, false, ROLE_SYSTEM_PUSHBUTTON},
    {"frmAbout", "Label8", L"Static", StaticType, SS_CENTER, true, ROLE_SYSTEM_STATICTEXT},
    {"frmAbout", "Label7", L"Static", StaticType, SS_LEFT, true, ROLE_SYSTEM_STATICTEXT},
};

TEST_F(WindowTest, EveryControlIsItsStandardControlWithItsStyleAndRole) {
    // The accessibility objects are COM objects, so the thread enters an apartment first.
    // SUCCEEDED also accepts S_FALSE, the answer when the thread was already in one, and that too
    // has to be balanced by the CoUninitialize at the end, after the objects are released.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    std::size_t controlCount = 0;
    for (FormWindow* window : OpenEveryWindow()) {
        // Adds up the controls in the data, to be compared with the number of rows once the
        // windows have been gone through.
        controlCount += window->Data().controls.size();
        for (const NamedControlCase& expected : NamedControls) {
            if (window->Data().name != expected.window) continue;
            SCOPED_TRACE(std::string(expected.window) + " " + expected.control);
            const HWND child = window->Control(expected.control);
            ASSERT_NE(child, nullptr);
            wchar_t className[32]{};
            GetClassNameW(child, className, 32);
            EXPECT_STREQ(className, expected.className);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            EXPECT_EQ(style & expected.typeMask, expected.type);
            EXPECT_EQ((style & WS_BORDER) != 0, expected.border);

            IAccessible* accessible = nullptr;
            // Asks for the client object, which stands for the control itself; the window object
            // would describe the surrounding window and give that role instead. OBJID_CLIENT is a
            // negative constant, hence the cast to the unsigned parameter.
            ASSERT_EQ(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                                 __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&accessible)),
                      S_OK);
            // A VT_I4 variant holding CHILDID_SELF puts the question to the object itself and not
            // to one of its children, such as an entry of the list.
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            VARIANT role{};
            EXPECT_EQ(accessible->get_accRole(self, &role), S_OK);
            EXPECT_EQ(role.lVal, expected.role);
            accessible->Release();
        }
    }
    // A row whose control does not exist has already stopped the test at the null check. With no
    // row doubled, equal totals therefore mean that no control lacks a row.
    EXPECT_EQ(controlCount, std::size(NamedControls)) << "every control has its row";
    CoUninitialize();
}

// Plays the part of the control: sends the form the message a control sends before it paints, then
// looks at the brush returned and at the colours set in the DC. Nothing has to be drawn for this.
TEST_F(WindowTest, LabelsTextBoxesAndListsShowTheirColours) {
    // A memory DC keeps its text and background colours like a DC for a window, which is what the
    // form's answer is read from.
    const HDC dc = CreateCompatibleDC(nullptr);
    for (FormWindow* window : OpenEveryWindow()) {
        SCOPED_TRACE(std::string(window->Data().name));
        for (const forms::Control& control : window->Data().controls) {
            const UINT message = control.kind == Kind::Label     ? WM_CTLCOLORSTATIC
                                 : control.kind == Kind::TextBox ? WM_CTLCOLOREDIT
                                 : control.kind == Kind::ListBox ? WM_CTLCOLORLISTBOX
                                                                 : 0;
            // Other kinds get message 0 and are skipped, as are controls with the default
            // background.
            if (message == 0 || control.background == forms::DefaultColour) continue;
            SCOPED_TRACE(std::string(control.name));
            const auto brush = reinterpret_cast<HBRUSH>(
                SendMessageW(window->Hwnd(), message, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(window->Control(control.name))));
            LOGBRUSH fill{};
            // GetObjectW returns 0 for a handle that is no GDI object, so a form that gave back no
            // brush stops the test here.
            ASSERT_NE(GetObjectW(brush, sizeof(fill), &fill), 0);
            const forms::Surface surface = forms::SurfaceOf(control.kind);
            const COLORREF background =
                ResolveColour(control.background, forms::ColourPart::Background, surface);
            // The brush fills the control's area and the DC's background colour lies behind the
            // letters. The two have to agree, or the text would stand in a box of another colour.
            EXPECT_EQ(fill.lbColor, background);
            EXPECT_EQ(GetBkColor(dc), background);
            // The same DC serves all controls in turn and still holds the text colour set for an
            // earlier one. For a control with the default foreground its value would prove
            // nothing.
            if (control.foreground != forms::DefaultColour) {
                EXPECT_EQ(GetTextColor(dc),
                          ResolveColour(control.foreground, forms::ColourPart::Text, surface));
            }
        }
    }
    DeleteDC(dc);
}

// Reads pixels from the frame as painted, unlike the test of labels and lists, which looks at the
// colours handed over.
TEST_F(WindowTest, FramesPaintTheirColourAndCaption) {
    for (FormWindow* window : OpenEveryWindow()) {
        for (const forms::Control& control : window->Data().controls) {
            if (control.kind != Kind::Frame) continue;
            SCOPED_TRACE(std::string(control.name));
            const HWND frame = window->Control(control.name);
            // RDW_UPDATENOW makes the painting happen before the call returns, so the pixels below
            // are from this repaint. RDW_ALLCHILDREN takes in the frame, which is a child window
            // of the form.
            RedrawWindow(window->Hwnd(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            RECT box;
            GetClientRect(frame, &box);
            const HDC dc = GetDC(frame);
            // Inside the edge, below everything the frame holds.
            EXPECT_EQ(
                GetPixel(dc, 4, box.bottom - 4),
                ResolveColour(control.background == forms::DefaultColour ? window->Data().background
                                                                         : control.background,
                              forms::ColourPart::Background, forms::Surface::Window));
            // A caption in the default colour is not searched for.
            if (control.foreground != forms::DefaultColour) {
                bool captionColourFound = false;
                // Searches the strip at the top left where a group box has its caption, 12 rows
                // high and from x = 8 to 59, and stops at the first hit. The match is exact, so it
                // takes one pixel in the full text colour; the blended pixels at the edges of
                // letters do not count.
                for (int y = 0; y < 12 && !captionColourFound; ++y) {
                    for (int x = 8; x < 60 && !captionColourFound; ++x) {
                        captionColourFound =
                            GetPixel(dc, x, y) == ResolveColour(control.foreground,
                                                                forms::ColourPart::Text,
                                                                forms::Surface::Window);
                    }
                }
                EXPECT_TRUE(captionColourFound);
            }
            ReleaseDC(frame, dc);
        }
    }
}

TEST_F(WindowTest, EveryTooltipIsOnItsControl) {
    for (FormWindow* window : OpenEveryWindow()) {
        HWND tooltip = nullptr;
        // Passing the previous handle back makes FindWindowExW carry on after it, among the
        // top-level windows. The loop ends with this form's tooltip window in the variable, or
        // with null when there is none.
        while ((tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
            if (GetWindow(tooltip, GW_OWNER) == window->Hwnd()) break;
        }
        for (const forms::Control& control : window->Data().controls) {
            if (control.tooltip.empty()) continue;
            SCOPED_TRACE(std::string(control.name));
            // Asserted only once a control with a tooltip turns up, so a form without tooltips
            // needs no tooltip window.
            ASSERT_NE(tooltip, nullptr);
            wchar_t text[256]{};
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            // A tool is found by the pair of hwnd and uId. The form is the window and the
            // control's handle serves as the id, so both have to be filled in the way the tool was
            // registered.
            tool.hwnd = window->Hwnd();
            tool.uId = reinterpret_cast<UINT_PTR>(window->Control(control.name));
            tool.lpszText = text;
            // If the pair is not known, the zeroed buffer stays empty, and the comparison fails
            // because control.tooltip is not empty here.
            SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
            EXPECT_EQ(Narrow(text), control.tooltip);
        }
    }
}

TEST_F(WindowTest, StartShowsTheWelcomeTextsTheListAndFocusOnStart) {
    EXPECT_EQ(Text(MainControl("Label3(0)")), "Welcome to KAVRO");
    EXPECT_EQ(Text(MainControl("Label1")), "version 1.16");
    EXPECT_EQ(GetFocus(), MainControl("Command1"));
    EXPECT_TRUE(IsWindowVisible(Main().Hwnd()));
    const HWND list = MainControl("List1");
    // The count is asserted first, so that the loop asks only for entries that exist.
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(forms::form1::List1Entries.size()));
    for (std::size_t i = 0; i < forms::form1::List1Entries.size(); ++i) {
        wchar_t entry[128]{};
        // LB_GETTEXT takes no buffer size and writes the entry with its terminator, so an entry
        // may have at most 127 characters for this buffer.
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry));
        EXPECT_EQ(Narrow(entry), forms::form1::List1Entries[i]);
    }
}

TEST_F(WindowTest, TabVisitsTheControlsInTabOrderAndComesRound) {
    // The dialog has to be open before the list of windows below is built from pointers to both.
    Click(MainControl("Command3"));
    // The casts give both entries the same pointer type, which the braced list needs to work out
    // its own.
    for (FormWindow* window : {static_cast<FormWindow*>(program->MainWindow()),
                               static_cast<FormWindow*>(program->AboutDialog())}) {
        SCOPED_TRACE(std::string(window->Data().name));
        std::vector<const forms::Control*> order;
        for (const forms::Control& control : window->Data().controls) {
            if (control.tabIndex >= 0) order.push_back(&control);
        }
        // The order of the data is not the order of Tab, so the controls are sorted by tabIndex.
        // The vector holds pointers into the window's data and copies nothing.
        std::ranges::sort(order, {}, &forms::Control::tabIndex);
        SetForegroundWindow(window->Hwnd());
        SetFocus(window->Control(order.front()->name));
        // Runs one step further than the last control, and the remainder brings it back to the
        // first. With three controls the expected positions are 1, 2 and 0. There must be at least
        // one Tab stop, for front() and for the remainder.
        for (std::size_t i = 1; i <= order.size(); ++i) {
            PressKey(VK_TAB);
            EXPECT_EQ(GetFocus(), window->Control(order[i % order.size()]->name))
                << "after " << i << " Tab presses";
        }
    }
}

// A score the measurement is to give and the two texts it has to lead to. For 0 the rating has no
// processor's name, and its sign and space stand alone.
struct RunCase {
    std::int64_t score;
    const char* scoreText;
    const char* ratingText;
};

class RunTest : public WindowTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunTest, CaptionIsPaintedBeforeTheRunAndTheResultShownAfterIt) {
    const HWND start = MainControl("Command1");
    std::vector<std::string> painted;
    // Puts a listener in front of the button's own window procedure, so each WM_PAINT is noted
    // with the caption the button has at that moment. The lambda captures nothing, as it has to
    // convert to a plain function pointer, and it gets the vector through the reference data
    // instead.
    SetWindowSubclass(
        start,
        [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
           DWORD_PTR record) -> LRESULT {
            if (message == WM_PAINT) {
                reinterpret_cast<std::vector<std::string>*>(record)->push_back(Text(window));
            }
            // Passes the message on, painting included, so the button behaves as it would without
            // the listener.
            return DefSubclassProc(window, message, wParam, lParam);
        },
        1, reinterpret_cast<DWORD_PTR>(&painted));
    // Looks at the button while the run is going on, which cannot be seen from outside, as Click
    // returns with the result already shown. An ASSERT in here leaves only the lambda and not the
    // test.
    duringMeasurement = [&] {
        EXPECT_EQ(Text(start), "Wait 3 seconds...");
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.back(), "Wait 3 seconds...");
        // The recorded caption shows that a paint with the new text took place; the empty update
        // region shows that it was the last one needed. GetUpdateRect returns zero when nothing is
        // waiting to be painted.
        EXPECT_FALSE(GetUpdateRect(start, nullptr, FALSE)) << "a paint of START is still due";
    };
    nextScore = GetParam().score;
    // The second round starts from a button that says "Thank you" and from labels already filled
    // in. It shows that the waiting caption is painted again and that each click measures once.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Click(start);
        EXPECT_EQ(measurements, run);
        EXPECT_EQ(Text(MainControl("Label3(0)")), GetParam().scoreText);
        EXPECT_EQ(Text(MainControl("Label1")), GetParam().ratingText);
        EXPECT_EQ(Text(start), "Thank you");
        const LOGFONTW font = FontOf(MainControl("Label1"));
        // "MS Serif", or the serif face that stands in for it.
        EXPECT_EQ(font.lfFaceName, FaceToUse("MS Serif"));
        // 8 points at the window's own density: -11 at 96 dpi.
        EXPECT_EQ(font.lfHeight, -std::lround(8.0 * Main().Dpi() / 72.0));
        EXPECT_LT(font.lfWeight, FW_BOLD);
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, RunTest,
                         ::testing::Values(RunCase{16, "16", "± Pentium 100"},
                                           RunCase{0, "0", "± "}));

// Where a screen reader listens, a run waits for it with the message loop
// running; meanwhile START is refused, whatever presses it.
class ReaderGraceTest : public WindowTest {
  protected:
    void SetUp() override {
        // Set before the base class's SetUp runs, so that what it builds starts with a listening
        // reader and these times.
        readerListening = true;
        // Long enough for the presses below on a busy machine.
        grace = {.quiet = std::chrono::milliseconds(3000),
                 .noReader = std::chrono::milliseconds(3000),
                 .longest = std::chrono::milliseconds(3000)};
        WindowTest::SetUp();
    }

    // Runs the message loop until `done` holds, for at most 30 seconds.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Waits without a handle for a message or for 50 milliseconds, whichever is first. The
            // timeout makes the loop look at the condition and the deadline again even when no
            // message arrives.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Pump();
        }
        // Asks once more, so that a condition met by the last round of messages counts even if the
        // deadline has passed.
        return done();
    }
};

TEST_F(ReaderGraceTest, APendingRunRefusesEverySecondStart) {
    const HWND start = MainControl("Command1");
    // Unlike in the tests without a reader, this click returns while the run is still waiting.
    Click(start);
    EXPECT_EQ(Text(start), "Wait 3 seconds...");
    EXPECT_EQ(measurements, 0) << "the reader's grace comes first";
    EXPECT_EQ(announced, std::vector<std::string>{"Wait 3 seconds..."});

    // A click, the space bar and Enter: three ways to press START during the wait. The keys need
    // the focus on the button to reach it. Had one of them begun a run of its own, the count of
    // exactly 1 after the wait would not hold.
    Click(start);
    SetFocus(start);
    PressKey(VK_SPACE);
    PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(measurements, 0);

    EXPECT_TRUE(PumpUntil([&] { return Text(start) == "Thank you"; }));
    EXPECT_EQ(measurements, 1);
    EXPECT_EQ(Text(MainControl("Label3(0)")), "16");
    // The waiting text and one further announcement once the run is over; a refused press must not
    // add another.
    EXPECT_EQ(announced.size(), 2u);

    // Once shown, START runs again.
    Click(start);
    // Reaching 2 shows that the refusal ended together with the first run.
    EXPECT_TRUE(PumpUntil([&] { return measurements == 2; }));
}

// The main window closed while the grace runs, kept hidden for the
// statistics window it owns: nothing is measured for it, even once the grace
// is over and the run's timer, had it been left, has fired.
TEST_F(ReaderGraceTest, ClosingTheMainWindowEndsAPendingRun) {
    // The statistics window is opened first, so that closing the main window does not end the
    // program and the messages can go on being handled.
    Click(MainControl("Command4"));
    Click(MainControl("Command1"));
    // Read once the run has armed its timer, on the run's own clock: the
    // grace is over by then, whatever a reader asks.
    const auto graceOver = std::chrono::steady_clock::now() + grace.longest;
    SendMessageW(Main().Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    // The result is not needed: the condition depends on the clock alone and is met after 3
    // seconds, well within the 30 that PumpUntil allows.
    PumpUntil([&] { return std::chrono::steady_clock::now() >= graceOver; });
    // The timer messages that fell due as it ended.
    Pump();
    EXPECT_EQ(measurements, 0);
}

// Follows the dialog through load, second request, unload and new load. The number of beeps tells
// a load from a mere activation.
TEST_F(WindowTest, InformationDialogBeepsOncePerLoadAndExistsOnce) {
    Click(MainControl("Command3"));
    EXPECT_EQ(beeps, 1);
    const HWND dialog = program->AboutDialog()->Hwnd();
    // The owner is neither null nor the main window but a hidden third window. An owned window
    // gets no taskbar button, and one owned by the main window would stay above it.
    const HWND owner = GetWindow(dialog, GW_OWNER);
    EXPECT_NE(owner, nullptr) << "owned: no taskbar button";
    EXPECT_NE(owner, Main().Hwnd()) << "not kept above the main window";
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    Click(MainControl("Command3"));
    EXPECT_EQ(beeps, 1) << "brought to the front, not loaded again";
    EXPECT_EQ(WindowsOfClass(L"KavroFrmAbout"), 1);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(WindowsOfClass(L"KavroFrmAbout"), 0);
    // After Esc the dialog is really gone, so this click loads it anew and the count goes up to 2.
    Click(MainControl("Command3"));
    EXPECT_EQ(beeps, 2);
}

struct CloseCase {
    const char* how;
    // The control that has the focus when the key comes. Esc is tried from two buttons, as it has
    // to close the dialog from either.
    const char* focusOn;
    UINT key;  // 0: the close box
};

class DialogCloseTest : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DialogCloseTest, UnloadsTheDialogAndNothingElse) {
    Click(MainControl("Command3"));
    // Good only up to the closing below. Afterwards the program is asked again for its dialog, and
    // this pointer is not used.
    FrmAbout* dialog = program->AboutDialog();
    ASSERT_NE(dialog, nullptr);
    SetForegroundWindow(dialog->Hwnd());
    SetFocus(dialog->Control(GetParam().focusOn));
    if (GetParam().key != 0) {
        PressKey(GetParam().key);
    } else {
        // SC_CLOSE is the system command a click on the close box leads to.
        SendMessageW(dialog->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
    }
    EXPECT_EQ(program->AboutDialog(), nullptr);
    EXPECT_EQ(WindowsOfClass(L"KavroFrmAbout"), 0);
    // Closing the dialog must leave the main window open and the program running.
    EXPECT_NE(program->MainWindow(), nullptr);
    EXPECT_EQ(quits, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, DialogCloseTest,
                         ::testing::Values(CloseCase{"Esc", "cmdOK", VK_ESCAPE},
                                           CloseCase{"EscFromSysInfo", "cmdSysInfo", VK_ESCAPE},
                                           CloseCase{"Enter", "cmdOK", VK_RETURN},
                                           CloseCase{"CloseBox", "cmdOK", 0}),
                         [](const auto& info) { return std::string(info.param.how); });

// The message's owner, the dialog, is checked on the real message box, end
// to end.
TEST_F(WindowTest, SystemInfoWithoutTheToolShowsTheDialogsOwnMessage) {
    Click(MainControl("Command3"));
    const HWND dialog = program->AboutDialog()->Hwnd();
    // Alt+S, the button's access key.
    SetForegroundWindow(dialog);
    // A WM_SYSCHAR as Alt+S gives it: bit 29 of lParam says that Alt was down.
    MSG altS{dialog, WM_SYSCHAR, 's', 1 << 29, 0, {}};
    // Does what a message loop does: a message that PreTranslate has dealt with is not dispatched
    // as well.
    if (!program->PreTranslate(altS)) DispatchMessageW(&altS);
    Pump();
    // Asserted because the next lines read the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, L"KAVRO");
    EXPECT_EQ(messages[0].text, L"System Information Is Unavailable At This Time");
    EXPECT_TRUE(registry.startedPrograms.empty());
    EXPECT_NE(program->AboutDialog(), nullptr) << "the dialog stays open";
}

TEST_F(WindowTest, StatisticsWindowExistsOnceAndComesBackFromMinimised) {
    Click(MainControl("Command4"));
    Click(MainControl("Command4"));
    EXPECT_EQ(WindowsOfClass(L"KavroForm2"), 1);
    const HWND statistics = program->Statistics()->Hwnd();
    // With no owner, the window gets a taskbar button and does not have to stay above the main
    // window.
    EXPECT_EQ(GetWindow(statistics, GW_OWNER), nullptr) << "a taskbar button of its own";
    EXPECT_NE(SendMessageW(statistics, WM_GETICON, ICON_SMALL, 0), 0);
    ShowWindow(statistics, SW_MINIMIZE);
    Pump();
    // If the window were not minimised here, the check after the click would pass without proving
    // that the click restores it.
    ASSERT_TRUE(IsIconic(statistics));
    Click(MainControl("Command4"));
    EXPECT_FALSE(IsIconic(statistics));
    EXPECT_EQ(WindowsOfClass(L"KavroForm2"), 1);
}

// The program must quit once, although three windows close.
TEST_F(WindowTest, ExitClosesEveryWindowAtOnce) {
    OpenEveryWindow();
    Click(MainControl("Command2"));
    EXPECT_EQ(WindowsOfClass(L"KavroForm1"), 0);
    EXPECT_EQ(WindowsOfClass(L"KavroFrmAbout"), 0);
    EXPECT_EQ(WindowsOfClass(L"KavroForm2"), 0);
    EXPECT_EQ(quits, 1);
}

// Whether the shell lists `window` for Alt+Tab: a visible window, no tool
// window, found again by walking from its root owner down the chain of last
// active popups to the first visible one.
bool OnAltTabList(HWND window) {
    if (!IsWindowVisible(window) || (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0) {
        return false;
    }
    // Climbs from the window to the topmost owner. For the dialog that is its hidden owner, whose
    // last active popup is the dialog itself, so the walk ends there and the answer is true. The
    // statistics window has no owner, so the walk starts and ends at it.
    HWND walk = GetAncestor(window, GA_ROOTOWNER);
    while (!IsWindowVisible(walk)) {
        const HWND next = GetLastActivePopup(walk);
        // GetLastActivePopup returns the window it was given when that has no popup that was
        // active later. Without this exit the loop would stay on a hidden window for good.
        if (next == walk) break;
        walk = next;
    }
    return walk == window;
}

TEST_F(WindowTest, ClosingTheMainWindowLeavesTheOthersUntilTheLastCloses) {
    OpenEveryWindow();
    SendMessageW(Main().Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    // The program gives up its main window at once, while the other two stay open and no quit
    // follows.
    EXPECT_EQ(program->MainWindow(), nullptr);
    ASSERT_NE(program->AboutDialog(), nullptr);
    ASSERT_NE(program->Statistics(), nullptr);
    EXPECT_TRUE(IsWindowVisible(program->AboutDialog()->Hwnd()));
    // Both stay within reach: the statistics window on the taskbar, the
    // dialog, which has no button there, through Alt+Tab.
    EXPECT_TRUE(OnAltTabList(program->AboutDialog()->Hwnd()));
    EXPECT_TRUE(OnAltTabList(program->Statistics()->Hwnd()));
    SendMessageW(program->AboutDialog()->Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    // The dialog's closing is not the last one, as the statistics window is still there.
    EXPECT_EQ(quits, 0);
    SendMessageW(program->Statistics()->Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(WindowsOfClass(L"KavroForm1"), 0);
}

// How much darker than `face` the pixels in `area` of `dc` are, summed: the
// ink of dark text on a light face, antialiased edges included.
int InkIn(HDC dc, const RECT& area, COLORREF face) {
    // The three channels added up, from 0 for black to 765 for white.
    const auto lightness = [](COLORREF colour) {
        return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
    };
    // On a white face, a grey pixel of 128 in each channel adds 765 - 384 = 381, about half of a
    // black pixel's 765. The sum is divided by the face's lightness in the end, so ink on a grey
    // button can be compared with ink on a white canvas. Using at least 1 there prevents a
    // division by zero on a black face.
    double ink = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            // A pixel lighter than the face, such as a highlight, counts as 0 and so cannot cancel
            // real ink. GetPixel gives CLR_INVALID for a point outside the clipping region.
            if (pixel != CLR_INVALID) ink += std::max(0, lightness(face) - lightness(pixel));
        }
    }
    // In black pixels' worth.
    return static_cast<int>(ink / static_cast<double>(std::max(1, lightness(face))));
}

// The ink of `text` in `font`, drawn black on white.
int InkOfText(const std::wstring& text, HFONT font, SIZE* extent) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // Text beyond 400 by 100 pixels would be cut off and its ink would be missing, which is ample
    // for a button's caption.
    UniqueBitmap canvas(CreateCompatibleBitmap(screen, 400, 100));
    const HGDIOBJ oldCanvas = SelectObject(dc, canvas.get());
    const HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, 400, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    // Without DT_NOPREFIX an ampersand is taken as the mark of the access key and is not drawn
    // itself, as on a button.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all, DT_SINGLELINE);
    if (extent != nullptr) {
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), extent);
    }
    const int ink = InkIn(dc, all, RGB(255, 255, 255));
    // Font and canvas have to leave the DC before their owners delete them. The font belongs to
    // the caller, the canvas to this function.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldCanvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return ink;
}

TEST_F(WindowTest, BoldButtonsShowTheirCaptionsInBold) {
    // Takes the focus off the buttons, so that a focus rectangle does not add to the ink counted
    // around a caption.
    SetFocus(MainControl("List1"));
    Pump();
    for (const char* name : {"Command1", "Command3", "Command2"}) {
        SCOPED_TRACE(name);
        const HWND button = MainControl(name);
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const auto boldFont = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
        LOGFONTW regular = FontOf(button);
        ASSERT_GE(regular.lfWeight, FW_BOLD);
        // Only the weight changes, so the two fonts share face and height and the difference in
        // ink comes from the boldness.
        regular.lfWeight = FW_NORMAL;
        UniqueFont regularFont(CreateFontIndirectW(&regular));
        const std::wstring caption = Widen(Text(button));
        SIZE extent{};
        const int boldInk = InkOfText(caption, boldFont, &extent);
        const int regularInk = InkOfText(caption, regularFont.get(), nullptr);
        // Makes sure that the system can show a difference at all; otherwise the halfway mark
        // below would mean nothing.
        ASSERT_GT(boldInk, regularInk);

        // Around the caption, which is centred on the button.
        RECT client;
        GetClientRect(button, &client);
        // The measured text size centred on the button, with 2 pixels to spare on each side. On a
        // button 113 wide with a caption 61 wide, it runs from 26 - 2 = 24 to 87 + 2 = 89.
        RECT captionArea{(client.right - extent.cx) / 2 - 2, (client.bottom - extent.cy) / 2 - 2,
                         (client.right + extent.cx) / 2 + 2, (client.bottom + extent.cy) / 2 + 2};
        const HDC dc = GetDC(button);
        // The face, at the left end of the caption's line.
        const COLORREF face = GetPixel(dc, 6, client.bottom / 2);
        const int shownInk = InkIn(dc, captionArea, face);
        ReleaseDC(button, dc);
        // Halfway between the two reference amounts: with 300 for bold and 200 for regular, the
        // button has to show more than 250. This leaves room for small differences in how the
        // button draws its text.
        EXPECT_GT(shownInk, (boldInk + regularInk) / 2)
            << "bold " << boldInk << ", regular " << regularInk << ", shown " << shownInk;
    }
}

// What an accessibility tool reads of a control: its name, or its
// description.
std::string AccessibleText(HWND control, bool description) {
    IAccessible* accessible = nullptr;
    // A failure gives a text that no control has, so the caller's comparison fails and shows what
    // went wrong.
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible)))) {
        return "(no accessible object)";
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // Stays null if the object has no such text, and is then read as an empty string.
    BSTR text = nullptr;
    if (description) {
        accessible->get_accDescription(self, &text);
    } else {
        accessible->get_accName(self, &text);
    }
    std::string read = Narrow(text == nullptr ? L"" : text);
    // The caller owns the BSTR, so it is freed here, after its text has been copied. SysFreeString
    // accepts null.
    SysFreeString(text);
    accessible->Release();
    return read;
}

// Read as on Linux: the rating's marks in words, the chart's bars as text,
// the addresses and the version named for what they are.
TEST_F(WindowTest, AScreenReaderHearsTheSameTextsAsOnLinux) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    nextScore = 87'123;
    Click(MainControl("Command1"));
    const HWND rating = MainControl("Label1");
    // The sign for "above" is a mark on the screen but a word to the reader, so the shown text and
    // the accessible name have to differ here. The shown text is asserted first because the name
    // is built for this very rating.
    ASSERT_EQ(Text(rating), "\u00B1 \u00BBPentium 450");
    EXPECT_EQ(AccessibleText(rating, false), "\u00B1 above Pentium 450");
    EXPECT_EQ(AccessibleText(MainControl("Label3(0)"), false), "87123");

    OpenEveryWindow();
    const forms::Control& chart = *forms::FindControl(forms::form2::Form, "Image1");
    // A chart's contents are read as its description, the second kind of text, and not as its
    // name.
    EXPECT_EQ(AccessibleText(program->Statistics()->Control("Image1"), true),
              forms::DescriptionOf(chart));
    for (const char* label : {"Label4", "Label5", "Label6"}) {
        EXPECT_EQ(AccessibleText(program->AboutDialog()->Control(label), false),
                  forms::FindControl(forms::frm_about::Form, label)->accessibleName);
    }
    CoUninitialize();
}

TEST_F(WindowTest, EveryControlHasItsNameForAccessibilityTools) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    for (FormWindow* window : OpenEveryWindow()) {
        SCOPED_TRACE(std::string(window->Data().name));
        for (const forms::Control& control : window->Data().controls) {
            SCOPED_TRACE(std::string(control.name));
            const HWND child = window->Control(control.name);
            IAccessible* accessible = nullptr;
            ASSERT_EQ(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                                 __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&accessible)),
                      S_OK);
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR name = nullptr;
            accessible->get_accName(self, &name);
            // Without a name of its own, a control goes by the text it shows at the moment, less
            // the mark of its access key. That mark is part of the window text but is not to be
            // read out.
            const std::string expected = control.accessibleName.empty()
                                             ? forms::CaptionWithoutAccessKey(Text(child))
                                             : std::string(control.accessibleName);
            EXPECT_EQ(Narrow(name == nullptr ? L"" : name), expected);
            SysFreeString(name);
            // COM's identity rule: every interface the object hands out
            // leads back to the same IUnknown, and to the window.
            IUnknown* identity = nullptr;
            // QueryInterface adds a reference to what it hands out, so identity, like the
            // interfaces below, has its own Release.
            ASSERT_EQ(accessible->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)),
                      S_OK);
            for (const IID& iid : {__uuidof(IOleWindow), __uuidof(IEnumVARIANT)}) {
                IUnknown* other = nullptr;
                // An object need not offer either interface in this loop; only those it does offer
                // have to lead back to the same identity.
                if (FAILED(accessible->QueryInterface(iid, reinterpret_cast<void**>(&other)))) {
                    continue;
                }
                IUnknown* otherIdentity = nullptr;
                other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&otherIdentity));
                // COM compares objects by their IUnknown pointers, as pointers to other interfaces
                // of the same object may differ.
                EXPECT_EQ(otherIdentity, identity);
                if (otherIdentity != nullptr) otherIdentity->Release();
                other->Release();
            }
            IOleWindow* ole = nullptr;
            // Here IOleWindow is required, unlike in the loop above, because it is the way from
            // the accessible object back to its window.
            ASSERT_EQ(
                accessible->QueryInterface(__uuidof(IOleWindow), reinterpret_cast<void**>(&ole)),
                S_OK);
            HWND shown = nullptr;
            EXPECT_EQ(ole->GetWindow(&shown), S_OK);
            EXPECT_EQ(shown, child);
            ole->Release();
            identity->Release();
            accessible->Release();
        }
    }
    CoUninitialize();
}

}  // namespace
}  // namespace kavro::win32::testing
