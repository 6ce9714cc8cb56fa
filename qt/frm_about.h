// The information dialog: what the program does, where to send results and
// find updates, who tested it, and a button that starts the operating
// system's System Information tool.
//
// Every load shows the same fixed content and beeps once. OK, Enter, Esc and
// the close box all end in the same unload: the window closes and is deleted,
// and the next showing loads it afresh.
#pragma once

#include <QDialog>
#include <functional>

#include "launcher/launcher_platform.h"

class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT

  public:
    // `beep` sounds the load signal; empty means the system beep. `platform`
    // is where System Info looks for the tool and starts it.
    explicit frmAbout(std::function<void()> beep = {},
                      kavro::LauncherPlatform& platform = kavro::SystemPlatform());

    void cmdOK_Click();
    void cmdSysInfo_Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Esc presses OK, as Enter does.
    void reject() override;

  private:
    void CreateControls();
    void ConnectSignals();
    void Form_Load();

    void StartSysInfo();
    // Makes the dialog active again once `message`, just closed, is gone.
    void ReturnFocusAfter(QWidget& message);

    std::function<void()> beep_;
    kavro::LauncherPlatform& platform_;

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};
