// The main window: the START button, the output frame where the score and
// its rating appear, the list of reference scores, and the buttons that open
// the statistics window, open the information dialog and end the program.
//
// A run, from START to the announced result, is the shared MainWindowRun's
// (program/main_window_run.h); the window is its view: texts, a font, an
// immediate paint, the announcements and one timer. Nothing else is kept:
// the result lives only in the labels.
//
// Form1 owns the windows it opens, but as top-level windows of their own, so
// that closing Form1 leaves them open; they are deleted with Form1 when the
// program ends.
#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "program/main_window_run.h"
#include "program/program_hooks.h"
#include "qt/form_widgets.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Form2;
class frmAbout;

// What the main window and the windows it opens use from outside them;
// tests replace them.
using Form1Hooks = kavro::ProgramHooks;

class Form1 : public QWidget, private kavro::MainWindowView {
    Q_OBJECT

  public:
    explicit Form1(Form1Hooks hooks = {});
    ~Form1() override;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls();
    void ConnectSignals();
    void Form_Load();

    // The run's view.
    void SetText(kavro::forms::ControlRef control, std::string_view utf8) override;
    void SetFont(kavro::forms::ControlRef control, const kavro::forms::Font& font) override;
    void PaintNow(kavro::forms::ControlRef control) override;
    void Announce(const std::string& text, std::function<void()> readerAsked) override;
    bool PlatformReaderListening() const override;
    bool ArmTimer(std::chrono::milliseconds delay) override;
    void StopTimer() override;
    std::chrono::milliseconds Now() const override;

    Form1Hooks hooks_;
    QTimer runTimer_;
    QElapsedTimer clock_;
    kavro::MainWindowRun run_;
    bool watchingReaderBus_ = false;
    // The accessibility bus has gone: no reader can listen.
    bool readerBusGone_ = false;
    QPixmap background_;
    kavro::FormControls controls_;

    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QLabel*, 1> Label3{};
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;

    QPointer<Form2> statistics_;
    QPointer<frmAbout> about_;
};
