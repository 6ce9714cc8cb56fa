/*
 * Builds the main window's controls from the window data, hands START to the run and carries out
 * what the run asks of its view. The run answers a click by calling back into SetText, SetFont,
 * PaintNow, Announce and ArmTimer, and the timer's timeout leads into the run again. The run names
 * controls by ControlRef, looked up in controls_, so the controls have to exist before Form_Load
 * lets the run begin. The two secondary windows are held in guarded pointers and deleted with this
 * one.
 */
#include "qt/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/frm_about.h"
#include "qt/accessibility.h"
#include "qt/announcement.h"
#include "qt/colours.h"
#include "qt/fonts.h"
#include "qt/form2.h"
#include "qt/form_widgets.h"
#include "qt/frm_about.h"
#include "qt/look.h"
#include "qt/pictures.h"
#include "qt/reader_bus_watch.h"
#include "qt/title_bar.h"
#include "qt/window_placement.h"

namespace form1 = kavro::forms::form1;

using kavro::FromUtf8;

// Members are initialised in the order the class declares them: hooks_ is filled before run_ is
// given it, but controls_ comes after run_. The run's constructor therefore must not call back
// into the view.
Form1::Form1(Form1Hooks hooks) : hooks_(std::move(hooks)), run_(*this, hooks_) {
    clock_.start();
    // Single shot, so one ArmTimer leads to at most one TimerFired; the run has to arm it again
    // for another.
    runTimer_.setSingleShot(true);
    connect(&runTimer_, &QTimer::timeout, this, [this] { run_.TimerFired(); });
    CreateControls();
    ConnectSignals();
    Form_Load();
}

Form1::~Form1() {
    // A QPointer turns null once its window has been deleted elsewhere, and deleting null does
    // nothing, so neither window is deleted twice.
    delete statistics_.data();
    delete about_.data();
}

void Form1::CreateControls() {
    kavro::SetUpWindow(*this, form1::Form, Qt::Window);
    // Extends the caption SetUpWindow has just set, so it has to follow that call.
    if (!kavro::ScoresAreComparable) {
        setWindowTitle(windowTitle() +
                       QStringLiteral(" (%1)").arg(QLatin1String(kavro::UncomparableScoresNote)));
    }
    // Made for the pixel ratio of the moment; paintEvent passes the current ratio again at each
    // paint, since the window may have moved to another screen.
    background_ = kavro::PictureAt(form1::Form.backgroundPicture, devicePixelRatioF());

    controls_ = kavro::CreateControls(*this, form1::Form);
    const kavro::FormControls& controls = controls_;
    Command1 = controls.Get<QPushButton>(form1::Command1);
    Command2 = controls.Get<QPushButton>(form1::Command2);
    Command3 = controls.Get<QPushButton>(form1::Command3);
    Command4 = controls.Get<QPushButton>(form1::Command4);
    Text1 = controls.Get<QLineEdit>(form1::Text1);
    Label3[0] = controls.Get<QLabel>(form1::Label3[0]);
    Label1 = controls.Get<QLabel>(form1::Label1);
    List1 = controls.Get<QListWidget>(form1::List1);
    for (std::string_view entry : form1::List1Entries) List1->addItem(FromUtf8(entry));
    kavro::ReadFromCurrentRow(*List1);

    kavro::ReadWordByWord(*Text1);
    kavro::ReadAsText(*Label3[0]);
    kavro::ReadAsText(*Label1);
}

void Form1::ConnectSignals() {
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
}

void Form1::Form_Load() { run_.Load(); }

void Form1::Command1_Click() {
    // Watched from the first run a reader may listen to on.
    if (!watchingReaderBus_ && QAccessible::isActive()) {
        // Set before the watch is asked for and never cleared, so later clicks add no second
        // watch.
        watchingReaderBus_ = true;
        kavro::WatchReaderBus(*this, [this](bool present) {
            // Follows the bus both ways: a bus that comes back clears the flag, while the run is
            // told only of the loss.
            readerBusGone_ = !present;
            if (!present) run_.ReaderGone();
        });
    }
    run_.Start();
}

void Form1::SetText(kavro::forms::ControlRef control, std::string_view utf8) {
    // Relies on Get giving null for a widget of another class. A control that is neither button
    // nor label keeps its text.
    if (auto* button = controls_.Get<QPushButton>(control)) {
        button->setText(FromUtf8(utf8));
    } else if (auto* label = controls_.Get<QLabel>(control)) {
        label->setText(FromUtf8(utf8));
    }
}

void Form1::SetFont(kavro::forms::ControlRef control, const kavro::forms::Font& font) {
    controls_.Get<QWidget>(control)->setFont(kavro::MakeFont(font));
}

void Form1::PaintNow(kavro::forms::ControlRef control) {
    // repaint() paints before it returns, where update() would wait for the event loop, which does
    // not turn while a measurement holds this thread.
    controls_.Get<QWidget>(control)->repaint();
}

void Form1::Announce(const std::string& text, std::function<void()> readerAsked) {
    // Qt may pass on a reader's question after the window has gone.
    QPointer<Form1> self(this);
    // Stays empty where the run passed no callback: a wrapper made regardless would look callable
    // and throw std::bad_function_call when called.
    std::function<void()> asked;
    if (readerAsked) {
        asked = [self, readerAsked = std::move(readerAsked)] {
            if (self) readerAsked();
        };
    }
    kavro::Announce(*Command1, QString::fromStdString(text), asked);
}

bool Form1::PlatformReaderListening() const { return QAccessible::isActive() && !readerBusGone_; }

bool Form1::ArmTimer(std::chrono::milliseconds delay) {
    // Starting a running timer restarts it, so only the latest delay counts.
    runTimer_.start(static_cast<int>(delay.count()));
    return true;
}

void Form1::StopTimer() { runTimer_.stop(); }

// Counts from the clock's start in the constructor, so it is the difference between two readings
// that tells a duration.
std::chrono::milliseconds Form1::Now() const { return std::chrono::milliseconds(clock_.elapsed()); }

void Form1::Command2_Click() {
    // Ends the program at once: the windows disappear and the event loop
    // stops; no window's close handling runs.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    if (hooks_.Quit) {
        hooks_.Quit(0);
    } else {
        QCoreApplication::quit();
    }
}

void Form1::Command3_Click() {
    kavro::ShowOnce(
        about_,
        [this] {
            return new frmAbout(hooks_.Beep, hooks_.SysInfoPlatformOrSystem(), hooks_.ShowMessage);
        },
        kavro::forms::frm_about::Form, this);
}

void Form1::Command4_Click() {
    const auto makeStatistics = [] { return new Form2; };
    kavro::ShowOnce(statistics_, makeStatistics, kavro::forms::form2::Form, this);
}

void Form1::closeEvent(QCloseEvent* event) {
    // The run hears of the closing while the window is still shown, since Qt hides it only after
    // this handler has accepted the event.
    run_.WindowClosed();
    QWidget::closeEvent(event);
}

void Form1::paintEvent(QPaintEvent*) {
    // The texture is larger than the window and is cut off at the right and
    // bottom edges, never scaled.
    kavro::SuitPictureToScreen(background_, form1::Form.backgroundPicture, devicePixelRatioF());
    QPainter painter(this);
    // Drawn from below the title bar the program draws, if any, so that the texture and the
    // controls, which Place shifts alike, keep their relative positions.
    painter.drawPixmap(0, kavro::ClientTop(*this), background_);
}
