/*
 * Connects the main window to its run. Button clicks arrive in ControlClicked and go to the run or
 * to the program; the run acts on the window through the view methods, such as SetText, PaintNow
 * and ArmTimer. Its waits come back as WM_TIMER, which HandleMessage passes to TimerFired.
 */
#include "win32/form1.h"

#include "forms/form1.h"
#include "win32/announcement.h"
#include "win32/program_services.h"
#include "win32/wide_text.h"

namespace kavro::win32 {

namespace data = forms::form1;

namespace {
// The run's one timer.
constexpr UINT_PTR RunTimerId = 1;
}  // namespace

Form1::Form1(ProgramServices& program)
    : FormWindow(data::Form, program), reader_(*this), run_(*this, program.hooks()) {}

// The list is filled and the run loaded only after Create has succeeded, as both need the
// controls. On failure the half-made window is destroyed on return.
std::unique_ptr<Form1> Form1::Load(ProgramServices& program, std::string& failure) {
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
        // The widened text is a temporary that lives until SendMessageW returns, which is long
        // enough for the list box to copy it.
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(entry).c_str()));
    }
}

// Placed before it is shown, so that it does not appear in one spot and jump to another.
void Form1::Show(int showCommand) {
    PlaceOnLoad(nullptr);
    ShowWindow(Hwnd(), showCommand);
    UpdateWindow(Hwnd());
    SetForegroundWindow(Hwnd());
    SetFocus(Control(data::Command1));
}

void Form1::Form_Load() { run_.Load(); }

void Form1::Command1_Click() { run_.Start(); }

void Form1::SetText(forms::ControlRef control, std::string_view utf8) {
    SetControlText(control, utf8);
}

void Form1::SetFont(forms::ControlRef control, const forms::Font& font) {
    SetControlFont(control, font);
}

void Form1::PaintNow(forms::ControlRef control) {
    // Painted now, not at the next WM_PAINT, which would come after the
    // measurement.
    RedrawWindow(Control(control), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // GDI may hold drawing calls back in a batch; this sends them out before the caller goes on.
    GdiFlush();
}

bool Form1::ArmTimer(std::chrono::milliseconds delay) {
    // Setting the same timer again moves its time.
    return SetTimer(Hwnd(), RunTimerId, static_cast<UINT>(delay.count()), nullptr) != 0;
}

void Form1::StopTimer() {
    // With a null window KillTimer would look for a timer that belongs to no window.
    if (Hwnd() != nullptr) KillTimer(Hwnd(), RunTimerId);
}

// Steady time, which changes to the system clock do not move. Only the difference between two
// readings means anything.
std::chrono::milliseconds Form1::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void Form1::Command2_Click() { program_.Exit(0); }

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
            if (wParam == RunTimerId) {
                // A window timer fires again and again: stopped here, armed
                // again where the run still waits.
                KillTimer(Hwnd(), RunTimerId);
                run_.TimerFired();
                return 0;
            }
            break;
        // A tool asks the window, or its live region, for what it was told.
        case WM_GETOBJECT:
        case ReaderAskedMessage:
            // Only a notice to the reader: the message still goes on to FormWindow, which gives
            // the answer.
            reader_.ReaderAsked();
            break;
        default:
            break;
    }
    return FormWindow::HandleMessage(message, wParam, lParam);
}

// The run hears of the closing before the program does.
void Form1::OnClose(HWND) {
    run_.WindowClosed();
    program_.MainWindowClosed();
}

}  // namespace kavro::win32
