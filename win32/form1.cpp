#include "win32/form1.h"

#include "forms/announcements.h"
#include "forms/form1.h"
#include "win32/announcement.h"
#include "win32/program.h"
#include "win32/wide_text.h"

namespace kavro::win32 {

namespace data = forms::form1;

namespace {
constexpr UINT_PTR ReaderGraceTimerId = 1;
}  // namespace

Form1::Form1(Program& program)
    : FormWindow(data::Form, program), readerGrace_(program.hooks().Grace, ReaderGraceTimerId) {}

std::unique_ptr<Form1> Form1::Load(Program& program, std::string& failure) {
    std::unique_ptr<Form1> window(new Form1(program));
    failure = window->Create(L"KavroForm1", nullptr);
    if (!failure.empty()) return nullptr;
    window->FillList();
    window->Form_Load();
    return window;
}

void Form1::FillList() {
    const HWND list = Control(data::List1);
    for (std::string_view entry : data::List1Entries) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(entry).c_str()));
    }
}

void Form1::Show(int showCommand) {
    PlaceOnLoad(nullptr);
    ShowWindow(Hwnd(), showCommand);
    UpdateWindow(Hwnd());
    SetForegroundWindow(Hwnd());
    SetFocus(Control(data::Command1));
}

void Form1::Form_Load() {
    SetControlText(data::Label3[0], data::WelcomeText);
    SetControlText(data::Label1, data::VersionText);
}

void Form1::Command1_Click() {
    // One run at a time: a START while the screen reader's grace runs, by
    // mouse, key or an accessibility action, is refused.
    if (readerGrace_.IsRunning()) return;
    const HWND start = Control(data::Command1);
    SetControlText(data::Command1, data::WaitCaption);
    // The measurement holds the thread, so the caption is painted now, not
    // at the next WM_PAINT after it.
    RedrawWindow(start, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GdiFlush();
    // A screen reader is told too, and where one listens it is given time
    // to fetch what it says before the thread stops answering it. The grace
    // starts first, so that a reader asking while it is told is counted.
    const bool readerListening = program_.ReaderListening();
    if (readerListening) readerGrace_.Start(Hwnd(), [this] { MeasureAndShow(); });
    program_.Announce(Hwnd(), std::string(forms::WaitAnnouncement()),
                      [this] { readerGrace_.ReaderAsked(); });
    if (!readerListening) MeasureAndShow();
}

void Form1::MeasureAndShow() {
    const SpeedTestResult result = program_.hooks().Measure();
    const std::string rating = ShownRating(result.Rating);
    SetControlText(data::Label3[0], std::to_string(result.Score));
    SetControlFont(data::Label1, data::ResultFont);
    SetControlText(data::Label1, rating);
    SetControlText(data::Command1, data::ThankYouCaption);
    // Screen readers speak no label's change: the result is told at once,
    // wherever the focus is.
    program_.Announce(Hwnd(), forms::ResultAnnouncement(result.Score, rating));
}

void Form1::Command2_Click() { program_.Exit(); }

void Form1::Command3_Click() { program_.ShowAbout(); }

void Form1::Command4_Click() { program_.ShowStatistics(); }

void Form1::ControlClicked(forms::ControlRef control) {
    switch (control.index) {
        case data::Command1.index:
            Command1_Click();
            break;
        case data::Command2.index:
            Command2_Click();
            break;
        case data::Command3.index:
            Command3_Click();
            break;
        case data::Command4.index:
            Command4_Click();
            break;
        default:
            break;
    }
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == ReaderGraceTimerId) {
                readerGrace_.Expired();
                return 0;
            }
            break;
        // A tool asks the window, or its live region, for what it was told.
        case WM_GETOBJECT:
        case ReaderAskedMessage:
            readerGrace_.ReaderAsked();
            break;
        default:
            break;
    }
    return FormWindow::HandleMessage(message, wParam, lParam);
}

void Form1::OnClose(HWND) {
    // Closed while the grace runs: no measurement for a window gone.
    readerGrace_.Cancel();
    program_.MainWindowClosed();
}

}  // namespace kavro::win32
