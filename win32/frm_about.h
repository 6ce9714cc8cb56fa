// The information dialog: what the program does, where results go, who
// tested it, and System Info. Modeless, owned by the main window, so that it
// has no taskbar button of its own.
#pragma once

#include <memory>
#include <string>

#include "win32/form_window.h"

namespace kavro::win32 {

class FrmAbout : public FormWindow {
  public:
    // Makes the dialog and runs Form_Load (the beep); null, with `failure`
    // saying what failed, when it cannot be made.
    static std::unique_ptr<FrmAbout> Load(ProgramServices& program, HWND owner,
                                          std::string& failure);
    // Shows it centred, with the focus on OK.
    void Show();

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

  protected:
    void ControlClicked(forms::ControlRef control) override;

  private:
    explicit FrmAbout(ProgramServices& program);
};

}  // namespace kavro::win32
