#include "qt/frm_about.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "forms/frm_about.h"
#include "launcher/sys_info_launcher.h"
#include "qt/accessibility.h"
#include "qt/fonts.h"
#include "qt/form_lines.h"
#include "qt/form_widgets.h"
#include "qt/look.h"
#include "qt/system_bell.h"
#include "qt/title_bar.h"
#include "qt/window_manager_hints.h"
#include "qt/window_placement.h"

namespace frm_about = kavro::forms::frm_about;

frmAbout::frmAbout(std::function<void()> beep, kavro::LauncherPlatform& platform,
                   kavro::MessageShower showMessage)
    : beep_(std::move(beep)), platform_(platform), showMessage_(std::move(showMessage)) {
    CreateControls();
    ConnectSignals();
    Form_Load();
}

frmAbout::~frmAbout() {
    // The message goes first, while the dialog it reports to is whole.
    disconnect(focusReturn_);
    if (message_) {
        message_->disconnect(this);
        delete message_.data();
    }
}

void frmAbout::CreateControls() {
    // A window of its own, not a tool window, which window managers keep
    // above all the program's other windows or hide while the program is
    // inactive; nor transient for the main window, which they would keep
    // below it, hidden behind this larger dialog for good. Only the taskbar
    // and the pager leave it out, as its data says.
    kavro::SetUpWindow(*this, frm_about::Form, Qt::Window);
    // The last window open keeps the program running, this one too.
    setAttribute(Qt::WA_QuitOnClose, true);

    const kavro::FormControls controls = kavro::CreateControls(*this, frm_about::Form);
    cmdOK = controls.Get<QPushButton>(frm_about::cmdOK);
    cmdSysInfo = controls.Get<QPushButton>(frm_about::cmdSysInfo);
    auto* resultsAddress = controls.Get<QLabel>(frm_about::Label4);
    auto* webAddress = controls.Get<QLabel>(frm_about::Label5);

    // A screen reader reads the texts of a dialog that opens, but passes by
    // one inside a frame and those of fewer than three words: the
    // explanation stands on its own, and the version and the addresses say
    // what they are, by the names their data gives them.
    kavro::ReadAsText(*controls.Get<QLabel>(frm_about::Label2));
    kavro::ReadAsText(*controls.Get<QLabel>(frm_about::Label6));
    kavro::ReadAsText(*resultsAddress);
    kavro::ReadAsText(*webAddress);
    // Nothing inside the frame takes the focus, so the frame's caption is
    // never heard as a group's name: it is read as a text, before the
    // explanation it heads.
    kavro::ReadCaptionAsText(*controls.Get<QGroupBox>(frm_about::Frame1));
}

void frmAbout::ConnectSignals() {
    focusReturnDeadline_.setSingleShot(true);
    focusReturnDeadline_.setInterval(500);
    connect(&focusReturnDeadline_, &QTimer::timeout, this, &frmAbout::TakeFocusBack);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load() {
    if (beep_) {
        beep_();
    } else {
        kavro::RingSystemBell();
    }
}

void frmAbout::cmdOK_Click() { done(QDialog::Accepted); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
    if (kavro::StartSysInfo(platform_)) return;
    const std::string text(frm_about::SysInfoUnavailableText);
    const std::string title(frm_about::SysInfoUnavailableTitle);
    if (showMessage_) {
        showMessage_(text, title);
    } else {
        ShowMessage(text, title);
    }
}

void frmAbout::ShowMessage(const std::string& text, const std::string& title) {
    // One message at a time: a second System Info while it is up (an
    // accessibility action can press it) brings it to the front.
    if (message_) {
        message_->raise();
        message_->activateWindow();
        return;
    }
    auto* message = new QMessageBox(QMessageBox::NoIcon, QString::fromStdString(title),
                                    QString::fromStdString(text), QMessageBox::Ok, this);
    message_ = message;
    message->setObjectName(QStringLiteral("SysInfoUnavailable"));
    message->setAttribute(Qt::WA_DeleteOnClose);
    // The program's own interface font, whatever the desktop's theme says.
    message->setFont(kavro::MakeFont(kavro::forms::DefaultFont));
    // Qt indents the text by room for an icon even where there is none; the
    // same room on the right sets the text between even margins.
    const auto labels = message->findChildren<QLabel*>();
    const auto textLabel = std::find_if(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text() == message->text();
    });
    if (textLabel != labels.end()) {
        message->layout()->activate();
        const int indent =
            (*textLabel)->geometry().left() - message->layout()->contentsMargins().left();
        (*textLabel)->setContentsMargins(0, 0, std::max(0, indent), 0);
    }
    message->setWindowModality(Qt::ApplicationModal);
    kavro::AddTitleBar(*message, kavro::forms::TitleBarOf(kavro::forms::Border::FixedDialog));
    connect(message, &QMessageBox::finished, this, &frmAbout::ReturnFocusAfterMessage);
    message->show();
}

void frmAbout::ReturnFocusAfterMessage() {
    // Some window managers pass the focus on when the message goes, to the
    // main window behind as often as not. Their choice is awaited, for a
    // moment at most, and then overruled.
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus != nullptr && (!message_ || focus != message_->windowHandle())) {
        TakeFocusBack();
        return;
    }
    disconnect(focusReturn_);
    focusReturn_ =
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (window != nullptr && (!message_ || window != message_->windowHandle()))
                TakeFocusBack();
        });
    focusReturnDeadline_.start();
}

void frmAbout::TakeFocusBack() {
    focusReturnDeadline_.stop();
    disconnect(focusReturn_);
    focusReturn_ = {};
    raise();
    activateWindow();
    cmdSysInfo->setFocus(Qt::OtherFocusReason);
}

void frmAbout::reject() {
    // Esc presses the button the data gives the key, as on every window.
    if (const auto button =
            kavro::forms::ButtonForKey(frm_about::Form, kavro::forms::DialogKey::Esc)) {
        if (auto* pushButton =
                qobject_cast<QPushButton*>(findChild<QWidget*>(kavro::ObjectName(button->name)))) {
            pushButton->click();
        }
    }
}

void frmAbout::closeEvent(QCloseEvent* event) {
    if (message_ && message_->isVisible()) {
        event->ignore();
        message_->raise();
        message_->activateWindow();
        return;
    }
    QDialog::closeEvent(event);
}

void frmAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.translate(0, kavro::ClientTop(*this));
    kavro::PaintLines(painter, frm_about::Form);
}
