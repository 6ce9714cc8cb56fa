// Every text of every window reads under the user's colour scheme: a dark
// one, and a high-contrast one, set as a user sets them while the program
// runs. Checked in the pixels each control shows: the colour that stands
// out most from the control's background must stand out at 4.5:1.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "forms/contrast.h"
#include "screen_pixels.h"
#include "win32/form1.h"
#include "win32/form2.h"
#include "win32/frm_about.h"
#include "window_testing.h"

namespace kavro::win32::testing {
namespace {

using forms::Kind;

forms::Rgb8 ToRgb8(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// A scheme: the system colours it sets, and whether it is a high-contrast one.
struct Scheme {
    const char* name;
    COLORREF face;  // window and button backgrounds
    COLORREF text;  // window and button texts
    bool highContrast;
};

constexpr std::array<int, 6> SchemeElements{COLOR_WINDOW,  COLOR_BTNFACE,   COLOR_WINDOWTEXT,
                                            COLOR_BTNTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};

void SetHighContrast(bool on) {
    HIGHCONTRASTW scheme{};
    scheme.cbSize = sizeof(scheme);
    scheme.dwFlags = on ? HCF_HIGHCONTRASTON : 0;
    SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(scheme), &scheme, SPIF_SENDCHANGE);
}

struct SchemeCase {
    Scheme scheme;
    UINT dpi;
};

class SchemeTest : public ProgramTest, public ::testing::WithParamInterface<SchemeCase> {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (int element : SchemeElements) saved_.push_back(GetSysColor(element));
    }
    void TearDown() override {
        SetSysColors(static_cast<int>(SchemeElements.size()), SchemeElements.data(), saved_.data());
        SetHighContrast(false);
        ProgramTest::TearDown();
    }

    // Switches to the scheme while the windows are open, as a user does.
    void Apply(const Scheme& scheme) {
        const std::array<COLORREF, SchemeElements.size()> colours{
            scheme.face, scheme.face, scheme.text, scheme.text, scheme.text, scheme.face};
        SetSysColors(static_cast<int>(SchemeElements.size()), SchemeElements.data(),
                     colours.data());
        if (scheme.highContrast) SetHighContrast(true);
        Pump();
    }

    std::vector<COLORREF> saved_;
};

// What the control shows inside its edges, as the screen has it.
std::vector<COLORREF> ShownPixels(HWND control, const forms::Control& data) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT box;
    GetClientRect(control, &box);
    // The caption of a frame lies in its top band; a list's texts left of
    // its scroll bar.
    if (data.kind == Kind::Frame) box.bottom = std::min<LONG>(box.bottom, 16);
    if (data.kind == Kind::ListBox) box.right -= GetSystemMetrics(SM_CXVSCROLL) + 2;
    InflateRect(&box, -3, data.kind == Kind::Frame ? 0 : -3);
    const HDC screen = GetDC(control);
    std::vector<COLORREF> pixels = PixelsOf(screen, box);
    ReleaseDC(control, screen);
    return pixels;
}

// The contrast of the text with its background: the control's commonest
// colour against the colour that stands out most from it.
double ShownContrast(const std::vector<COLORREF>& pixels) {
    std::map<COLORREF, int> counts;
    for (COLORREF pixel : pixels) ++counts[pixel];
    const COLORREF background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double best = 1;
    for (const auto& [colour, count] : counts) {
        best = std::max(best, forms::ContrastRatio(ToRgb8(colour), ToRgb8(background)));
    }
    return best;
}

bool ShowsText(const forms::Control& control) {
    switch (control.kind) {
        case Kind::Label:
        case Kind::Frame:
        case Kind::PushButton:
            return !control.caption.empty();
        case Kind::TextBox:
        case Kind::ListBox:
            return true;
        default:
            return false;
    }
}

TEST_P(SchemeTest, EveryTextReadsOnItsBackground) {
    Click(program->MainWindow()->Control("Command3"));
    Click(program->MainWindow()->Control("Command4"));
    Apply(GetParam().scheme);
    const UINT dpi = GetParam().dpi;
    for (FormWindow* window : {static_cast<FormWindow*>(program->MainWindow()),
                               static_cast<FormWindow*>(program->AboutDialog()),
                               static_cast<FormWindow*>(program->Statistics())}) {
        SCOPED_TRACE(std::string(window->Data().name));
        // Laid out for the screen's DPI, and alone in front at the screen's
        // top left, so that the screen shows all of it.
        RECT frame{0, 0, 0, 0};
        SendMessageW(window->Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&frame));
        SetWindowPos(window->Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        SetForegroundWindow(window->Hwnd());
        Pump();
        for (const forms::Control& control : window->Data().controls) {
            if (!ShowsText(control)) continue;
            SCOPED_TRACE(std::string(control.name));
            const std::vector<COLORREF> pixels =
                ShownPixels(window->Control(control.name), control);
            if (pixels.empty()) continue;
            EXPECT_GE(ShownContrast(pixels), forms::TextContrast);
        }
    }
}

constexpr Scheme Dark{"Dark", RGB(32, 32, 32), RGB(240, 240, 240), false};
constexpr Scheme HighContrastBlack{"HighContrastBlack", RGB(0, 0, 0), RGB(255, 255, 255), true};

INSTANTIATE_TEST_SUITE_P(Schemes, SchemeTest,
                         ::testing::Values(SchemeCase{Dark, 96}, SchemeCase{Dark, 192},
                                           SchemeCase{HighContrastBlack, 96},
                                           SchemeCase{HighContrastBlack, 192}),
                         [](const auto& info) {
                             return std::string(info.param.scheme.name) + "At" +
                                    std::to_string(info.param.dpi);
                         });

}  // namespace
}  // namespace kavro::win32::testing
