// The information dialog: what the program does, where to send results and
// find updates, who tested it, and a button that starts the operating
// system's System Information tool.
//
// Every load shows the same fixed content and beeps once. OK, Enter, Esc and
// the close box all end in the same unload: the window closes and is deleted,
// and the next showing loads it afresh.
//
// The System Info message is a window of its own on the heap, a child of
// the dialog: nothing waits for it on the stack, so the dialog may close
// under it (a compositor's close, an accessibility action on OK) and take it
// along. When it is dismissed, the focus comes back to System Info.
#pragma once

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "launcher/launcher_platform.h"
#include "program/program_hooks.h"

class QMessageBox;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT

  public:
    // `beep` sounds the load signal; empty means the system beep. `platform`
    // is where System Info looks for the tool and starts it. `showMessage`
    // shows its message; empty means a message box of the dialog's own.
    explicit frmAbout(std::function<void()> beep = {},
                      kavro::LauncherPlatform& platform = kavro::SystemPlatform(),
                      kavro::MessageShower showMessage = {});
    ~frmAbout() override;

    void cmdOK_Click();
    void cmdSysInfo_Click();

  protected:
    // A close from the desktop waits while the message is up, which comes
    // to the front instead: the message blocks the dialog, and is answered
    // first.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Esc presses OK, as Enter does.
    void reject() override;

  private:
    void CreateControls();
    void ConnectSignals();
    void Form_Load();

    void StartSysInfo();
    void ShowMessage(const std::string& text, const std::string& title);
    // Makes the dialog active again, with the focus on System Info, once the
    // window manager has passed the focus on after the message, or at once
    // where it already has.
    void ReturnFocusAfterMessage();
    void TakeFocusBack();

    std::function<void()> beep_;
    kavro::LauncherPlatform& platform_;
    kavro::MessageShower showMessage_;

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPointer<QMessageBox> message_;
    QMetaObject::Connection focusReturn_;
    // How long the window manager's choice is awaited after a message; one
    // timer, so that a message's wait never ends the next one's.
    QTimer focusReturnDeadline_;
};
