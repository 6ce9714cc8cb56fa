// The main window: the START button, the output frame where the score and
// its rating appear, the list of reference scores, and the buttons that open
// the statistics window, open the information dialog and end the program.
//
// Data flow of one run, in steps: Command1_Click paints the wait caption and
// tells a listening screen reader -> the reader's grace, on timers, while
// the event loop runs on -> MeasureAndShow: Measure (RunSpeedTest, unless a
// test injects another) -> SpeedTestResult -> Label3[0] (score) and Label1
// (rating). A run that is pending refuses another START, whatever sent it.
// Nothing else is kept: the result lives only in those labels.
//
// Form1 owns the windows it opens, but as top-level windows of their own, so
// that closing Form1 leaves them open; they are deleted with Form1 when the
// program ends.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "forms/program_hooks.h"
#include "qt/reader_grace_timer.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Form2;
class frmAbout;

// What the main window and the windows it opens use from outside them;
// tests replace them.
using Form1Hooks = kavro::ProgramHooks;

class Form1 : public QWidget {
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
    bool ReaderListening() const;
    // The last steps of a run: measure, then show the result.
    void MeasureAndShow();
    void Announce(const std::string& text, const std::function<void()>& readerAsked = {});

    Form1Hooks hooks_;
    kavro::ReaderGraceTimer readerGrace_;
    QPixmap background_;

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
