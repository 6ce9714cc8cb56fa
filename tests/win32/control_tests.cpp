// Each control as a user meets it: its text and tab stop, its standard
// control, style and role, its colours, its tooltip, its caption in bold;
// and Tab through the controls in their order.
#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "accessible_object.h"
#include "forms/form_data.h"
#include "win32/handles.h"
#include "win32/wide_text.h"
#include "window_testing.h"

namespace kavro::win32::testing {
namespace {

using forms::Kind;

// The test walks the form data, not the live windows, so a control missing from the screen shows
// up as a failed lookup rather than being passed over. The two traces name the window and control
// in a failure message.
TEST_F(WindowTest, EveryControlShowsItsTextAndStopsTabWhereItsDataSays) {
    for (FormWindow* window : OpenEveryWindow()) {
        SCOPED_TRACE(std::string(window->Data().name));
        for (const forms::Control& control : window->Data().controls) {
            SCOPED_TRACE(std::string(control.name));
            const HWND child = window->Control(control.name);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            // A negative tabIndex means that Tab passes the control by. Zero is a real place in
            // the order, so it must come with WS_TABSTOP too.
            EXPECT_EQ((style & WS_TABSTOP) != 0, control.tabIndex >= 0);
            // What a screen reader reads: the caption, or the name of a
            // control without one.
            const std::string_view text =
                control.caption.empty() ? control.accessibleName : control.caption;
            // A control with neither caption nor accessibleName has nothing to compare, so its
            // window text is left unchecked.
            if (!text.empty()) {
                EXPECT_EQ(Text(child), text);
            }
        }
    }
}

// What each control is, written out: its standard class, the type bits of
// its style, whether the system draws its border, and the role a screen
// reader is told.
struct NamedControlCase {
    // Window and control together pick the live control: "Label1" stands in all three windows,
    // with differing borders.
    const char* window;
    const char* control;
    const wchar_t* className;
    // The style is cut down to these bits before it is compared with type. A mask of 0 with a type
    // of 0, as for List1, holds for whatever style the control has.
    LONG typeMask;
    LONG type;
    bool border;
    LONG role;
};

// Button and static types are numbers packed into the low bits, not separate flags, so the whole
// field has to be compared. BS_GROUPBOX is 7 and BS_DEFPUSHBUTTON is 1: testing single bits would
// find the second inside the first.
constexpr LONG ButtonType = BS_TYPEMASK;
constexpr LONG StaticType = SS_TYPEMASK;
// ES_LEFT is 0 and has no bit of its own. With both other alignments in the mask, left is what
// remains when neither is set.
constexpr LONG EditAlign = ES_CENTER | ES_RIGHT;

// One row for each control of the three windows; a control added to the form data needs a row here
// as well. frmAbout's Label4 and Label5 are Edit windows that must still tell a screen reader they
// are static text.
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
    // AccessibleOf needs COM on this thread. The interface pointers taken below live inside the
    // loop body, so they are released before CoUninitialize runs.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    std::size_t controlCount = 0;
    for (FormWindow* window : OpenEveryWindow()) {
        controlCount += window->Data().controls.size();
        for (const NamedControlCase& expected : NamedControls) {
            // The whole table is gone through for each window, and rows of the other windows are
            // skipped here.
            if (window->Data().name != expected.window) continue;
            SCOPED_TRACE(std::string(expected.window) + " " + expected.control);
            const HWND child = window->Control(expected.control);
            // The checks below all read from this handle, so a name that finds no control ends the
            // test here.
            ASSERT_NE(child, nullptr);
            wchar_t className[32]{};
            GetClassNameW(child, className, 32);
            EXPECT_STREQ(className, expected.className);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            // For example, cmdOK's style masked with BS_TYPEMASK must leave exactly
            // BS_DEFPUSHBUTTON, while unrelated bits such as WS_TABSTOP or WS_VISIBLE drop out.
            EXPECT_EQ(style & expected.typeMask, expected.type);
            EXPECT_EQ((style & WS_BORDER) != 0, expected.border);

            const ComPtr<IAccessible> accessible = AccessibleOf(child);
            ASSERT_TRUE(accessible);
            VARIANT role{};
            EXPECT_EQ(accessible->get_accRole(Self(), &role), S_OK);
            EXPECT_EQ(role.lVal, expected.role);
        }
    }
    // The loop finds wrong rows but cannot notice a control without one; the count does. With 26
    // rows, a twenty-seventh control in the data fails here even though each row passed.
    EXPECT_EQ(controlCount, std::size(NamedControls)) << "every control has its row";
    CoUninitialize();
}

// A colour a control shows, written out: red, green and blue, or the
// system's colour of a scheme element where the control follows the scheme.
struct ShownColour {
    COLORREF rgb = CLR_INVALID;  // CLR_INVALID: not checked
    int systemElement = -1;      // COLOR_WINDOW...; -1: rgb

    // A scheme element wins over rgb and is looked up at each call, so the expectation follows the
    // scheme in force when the test runs.
    COLORREF Expected() const { return systemElement >= 0 ? GetSysColor(systemElement) : rgb; }
    // Neither sentinel can be mistaken for a colour: element numbers start at 0, and CLR_INVALID
    // lies outside the 24 bits RGB makes, so black, which is 0, still counts as checked.
    bool Checked() const { return systemElement >= 0 || rgb != CLR_INVALID; }
};

constexpr ShownColour System(int element) { return {CLR_INVALID, element}; }
constexpr ShownColour LightBlue{RGB(185, 218, 255)};
constexpr ShownColour NotChecked{};

// The background and text colour of each label, text box, list and frame
// with a colour of its own, under the system's usual scheme.
struct ControlColourCase {
    const char* window;
    const char* control;
    // The tests compare the background without asking Checked(), so a row has to give a real one.
    // NotChecked is for the text colour.
    ShownColour background;
    ShownColour text;
};

// A bare {RGB(...)} leaves systemElement at -1, so Expected() returns the rgb value itself. Frame
// rows are used by the frame test, the others by the test of labels, text boxes and lists.
constexpr ControlColourCase ControlColours[] = {
    {"Form1", "Text1", System(COLOR_WINDOW), NotChecked},
    {"Form1", "Frame1", {RGB(0, 0, 0)}, System(COLOR_HIGHLIGHTTEXT)},
    {"Form1", "Label3(0)", {RGB(255, 255, 0)}, {RGB(64, 0, 0)}},
    {"Form1", "Label1", {RGB(255, 255, 0)}, NotChecked},
    {"Form1", "List1", {RGB(255, 255, 255)}, NotChecked},
    {"Form2", "Label1", LightBlue, NotChecked},
    {"frmAbout", "lblTitle", LightBlue, {RGB(0, 0, 0)}},
    {"frmAbout", "Label6", LightBlue, NotChecked},
    {"frmAbout", "Label1", LightBlue, NotChecked},
    {"frmAbout", "Frame1", LightBlue, NotChecked},
    {"frmAbout", "Label2", LightBlue, NotChecked},
    {"frmAbout", "Label3", LightBlue, NotChecked},
    {"frmAbout", "Label4", LightBlue, NotChecked},
    {"frmAbout", "Label5", LightBlue, NotChecked},
    {"frmAbout", "Label8", {RGB(0, 0, 192)}, {RGB(255, 255, 192)}},
    {"frmAbout", "Label7", {RGB(192, 255, 255)}, NotChecked},
};

// Both names must match, as "Label1" is yellow in Form1 and light blue in the other two windows.
// The result points into the constant table and stays valid; a pair without a row gives null,
// which the callers assert against.
const ControlColourCase* WrittenColours(std::string_view window, std::string_view control) {
    for (const ControlColourCase& row : ControlColours) {
        if (window == row.window && control == row.control) return &row;
    }
    return nullptr;
}

// Instead of reading pixels, this asks the form window the question a control asks its parent
// before it paints. The answer comes in two parts: the returned brush, and the colours set in the
// device context.
TEST_F(WindowTest, LabelsTextBoxesAndListsShowTheirColours) {
    // Nothing is drawn here, so a memory context without a bitmap of its own is enough to carry
    // the background and text colours back.
    const HDC dc = CreateCompatibleDC(nullptr);
    for (FormWindow* window : OpenEveryWindow()) {
        SCOPED_TRACE(std::string(window->Data().name));
        for (const forms::Control& control : window->Data().controls) {
            // The kind of control picks the message. Kinds without one, frames among them, give 0
            // and are skipped below.
            const UINT message = control.kind == Kind::Label     ? WM_CTLCOLORSTATIC
                                 : control.kind == Kind::TextBox ? WM_CTLCOLOREDIT
                                 : control.kind == Kind::ListBox ? WM_CTLCOLORLISTBOX
                                                                 : 0;
            if (message == 0 || control.background == forms::DefaultColour) continue;
            SCOPED_TRACE(std::string(control.name));
            const ControlColourCase* expected = WrittenColours(window->Data().name, control.name);
            ASSERT_NE(expected, nullptr) << "every control with a colour of its own has its row";
            const auto brush = reinterpret_cast<HBRUSH>(
                SendMessageW(window->Hwnd(), message, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(window->Control(control.name))));
            // The brush is a handle, so its colour has to be fetched through GetObjectW, which
            // returns 0 if the answer was no GDI object. The brush belongs to the window that
            // answered and is not deleted here.
            LOGBRUSH fill{};
            ASSERT_NE(GetObjectW(brush, sizeof(fill), &fill), 0);
            EXPECT_EQ(fill.lbColor, expected->background.Expected());
            // The brush fills the control and the background colour fills the cells behind its
            // letters. Were they to differ, the text would stand in boxes of another colour.
            EXPECT_EQ(GetBkColor(dc), expected->background.Expected());
            if (expected->text.Checked()) {
                EXPECT_EQ(GetTextColor(dc), expected->text.Expected());
            }
        }
    }
    DeleteDC(dc);
}

TEST_F(WindowTest, FramesPaintTheirColourAndCaption) {
    for (FormWindow* window : OpenEveryWindow()) {
        for (const forms::Control& control : window->Data().controls) {
            if (control.kind != Kind::Frame) continue;
            SCOPED_TRACE(std::string(control.name));
            const ControlColourCase* expected = WrittenColours(window->Data().name, control.name);
            ASSERT_NE(expected, nullptr) << "every frame has its row";
            const HWND frame = window->Control(control.name);
            // RDW_UPDATENOW has the painting done before the call returns, so the pixels read
            // below are fresh. RDW_ALLCHILDREN takes in the frame, which is a child of the window
            // redrawn.
            RedrawWindow(window->Hwnd(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            RECT box;
            GetClientRect(frame, &box);
            const HDC dc = GetDC(frame);
            // Inside the edge, below everything the frame holds.
            EXPECT_EQ(GetPixel(dc, 4, box.bottom - 4), expected->background.Expected());
            if (expected->text.Checked()) {
                const COLORREF caption = expected->text.Expected();
                bool captionColourFound = false;
                // One pixel of the exact colour in the strip x 8 to 59, y 0 to 11 is enough, and
                // both loops stop at it. Smoothed letter edges are blends and do not match, so the
                // search needs the solid part of a stroke.
                for (int y = 0; y < 12 && !captionColourFound; ++y) {
                    for (int x = 8; x < 60 && !captionColourFound; ++x) {
                        captionColourFound = GetPixel(dc, x, y) == caption;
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
        // A tooltip is a top-level popup, not a child of the form, so the search runs over the
        // top-level windows of its class. Passing the last find back in continues after it, and
        // the owner tells which form it serves. Without a match the handle ends as null.
        while ((tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
            if (GetWindow(tooltip, GW_OWNER) == window->Hwnd()) break;
        }
        for (const forms::Control& control : window->Data().controls) {
            if (control.tooltip.empty()) continue;
            SCOPED_TRACE(std::string(control.name));
            ASSERT_NE(tooltip, nullptr);
            wchar_t text[256]{};
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.hwnd = window->Hwnd();
            // The tooltip control knows a tool by the pair of hwnd and uId; here uId is the
            // control's own window handle. A wrong pair finds no text, and the zeroed buffer then
            // differs from the non-empty text expected.
            tool.uId = reinterpret_cast<UINT_PTR>(window->Control(control.name));
            tool.lpszText = text;
            SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
            EXPECT_EQ(Narrow(text), control.tooltip);
        }
    }
}

TEST_F(WindowTest, TabVisitsTheControlsInTabOrderAndComesRound) {
    // The click comes first because the list below asks the program for its About dialog.
    Click(MainControl("Command3"));
    for (FormWindow* window : {static_cast<FormWindow*>(program->MainWindow()),
                               static_cast<FormWindow*>(program->AboutDialog())}) {
        SCOPED_TRACE(std::string(window->Data().name));
        std::vector<const forms::Control*> order;
        for (const forms::Control& control : window->Data().controls) {
            if (control.tabIndex >= 0) order.push_back(&control);
        }
        // The data need not list controls in tab order, so the pointers are sorted by tabIndex.
        // Controls with a negative index were left out above.
        std::ranges::sort(order, {}, &forms::Control::tabIndex);
        SetForegroundWindow(window->Hwnd());
        SetFocus(window->Control(order.front()->name));
        // The loop runs one press past the last control, and the remainder brings the index round.
        // With three controls, presses 1, 2 and 3 expect places 1, 2 and 0.
        for (std::size_t i = 1; i <= order.size(); ++i) {
            PressKey(VK_TAB);
            EXPECT_EQ(GetFocus(), window->Control(order[i % order.size()]->name))
                << "after " << i << " Tab presses";
        }
    }
}

// How much darker than `face` the pixels in `area` of `dc` are, summed: the
// ink of dark text on a light face, antialiased edges included.
int InkIn(HDC dc, const RECT& area, COLORREF face) {
    const auto lightness = [](COLORREF colour) {
        return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
    };
    double ink = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            // Pixels lighter than the face add nothing rather than taking ink away. On a white
            // face, whose sum is 765, a black pixel adds 765 and counts as one, while a grey of
            // 128 adds 381, about half.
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
    // The bitmap is made to suit the screen, not the new memory context, which starts out with a
    // monochrome one and would lose the smoothed edges. Text beyond 400 by 100 pixels is cut off
    // and its ink not counted.
    UniqueBitmap canvas(CreateCompatibleBitmap(screen, 400, 100));
    const HGDIOBJ oldCanvas = SelectObject(dc, canvas.get());
    const HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, 400, 100};
    // A new bitmap's contents are undefined, so it is made white before any ink is measured
    // against white.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all, DT_SINGLELINE);
    // The extent is measured while the font is still selected; a caller that does not need it
    // passes null.
    if (extent != nullptr) {
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), extent);
    }
    const int ink = InkIn(dc, all, RGB(255, 255, 255));
    // The old objects go back first, because a font or bitmap should not be deleted while
    // selected. The canvas is deleted when this function returns.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldCanvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return ink;
}

TEST_F(WindowTest, BoldButtonsShowTheirCaptionsInBold) {
    // With the focus on the list, no focus mark on the buttons adds ink to the count.
    SetFocus(MainControl("List1"));
    Pump();
    for (const char* name : {"Command1", "Command3", "Command2"}) {
        SCOPED_TRACE(name);
        const HWND button = MainControl(name);
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const auto boldFont = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
        LOGFONTW regular = FontOf(button);
        ASSERT_GE(regular.lfWeight, FW_BOLD);
        // Changing nothing but the weight keeps face and height the same, so the difference in ink
        // comes from boldness.
        regular.lfWeight = FW_NORMAL;
        UniqueFont regularFont(CreateFontIndirectW(&regular));
        const std::wstring caption = Widen(Text(button));
        SIZE extent{};
        const int boldInk = InkOfText(caption, boldFont, &extent);
        const int regularInk = InkOfText(caption, regularFont.get(), nullptr);
        // If the system had no lighter face to offer, both counts would be equal and the halfway
        // mark below would tell nothing apart.
        ASSERT_GT(boldInk, regularInk);

        // Around the caption, which is centred on the button.
        RECT client;
        GetClientRect(button, &client);
        // Two pixels are added on each side for rounding and overhang. A client width of 100 and a
        // caption 40 wide give 28 to 72.
        RECT captionArea{(client.right - extent.cx) / 2 - 2, (client.bottom - extent.cy) / 2 - 2,
                         (client.right + extent.cx) / 2 + 2, (client.bottom + extent.cy) / 2 + 2};
        const HDC dc = GetDC(button);
        // The face, at the left end of the caption's line.
        const COLORREF face = GetPixel(dc, 6, client.bottom / 2);
        const int shownInk = InkIn(dc, captionArea, face);
        ReleaseDC(button, dc);
        // Halfway between the two weights is the dividing line: with 200 for bold and 150 for
        // regular, the button must show more than 175. This leaves room for small differences in
        // drawing.
        EXPECT_GT(shownInk, (boldInk + regularInk) / 2)
            << "bold " << boldInk << ", regular " << regularInk << ", shown " << shownInk;
    }
}

}  // namespace
}  // namespace kavro::win32::testing
