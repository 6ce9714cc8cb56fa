#include "win32/frm_about.h"

#include "forms/frm_about.h"
#include "launcher/sys_info_launcher.h"
#include "win32/program_services.h"

namespace kavro::win32 {

FrmAbout::FrmAbout(ProgramServices& program) : FormWindow(forms::frm_about::Form, program) {}

std::unique_ptr<FrmAbout> FrmAbout::Load(ProgramServices& program, HWND owner,
                                         std::string& failure) {
    std::unique_ptr<FrmAbout> window(new FrmAbout(program));
    failure = window->Create(L"KavroFrmAbout", owner);
    if (!failure.empty()) return nullptr;
    window->Form_Load();
    return window;
}

void FrmAbout::Show() {
    // With no main window given, PlaceOnLoad centres the dialog.
    PlaceOnLoad(nullptr);
    ShowWindow(Hwnd(), SW_SHOW);
    SetForegroundWindow(Hwnd());
    SetFocus(Control(forms::frm_about::cmdOK));
}

void FrmAbout::Form_Load() { program_.Beep(); }

// Only the window goes here; the object must outlast this handler, which is still running.
void FrmAbout::cmdOK_Click() { Destroy(); }

void FrmAbout::cmdSysInfo_Click() {
    if (StartSysInfo(program_.hooks().SysInfoPlatformOrSystem())) return;
    // Owned by the dialog: it stays open under the message and is active
    // again once the message is dismissed.
    program_.ShowMessageSoon(Hwnd(), std::string(forms::frm_about::SysInfoUnavailableText),
                             std::string(forms::frm_about::SysInfoUnavailableTitle));
}

void FrmAbout::ControlClicked(forms::ControlRef control) {
    switch (control.index) {
        case forms::frm_about::cmdOK.index:
            cmdOK_Click();
            break;
        case forms::frm_about::cmdSysInfo.index:
            cmdSysInfo_Click();
            break;
        default:
            break;
    }
}

}  // namespace kavro::win32
