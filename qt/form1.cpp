#include "qt/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "forms/announcements.h"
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
#include "qt/window_placement.h"

namespace form1 = kavro::forms::form1;

using kavro::FromUtf8;

Form1::Form1(Form1Hooks hooks) : hooks_(std::move(hooks)), readerGrace_(hooks_.Grace, this) {
    CreateControls();
    ConnectSignals();
    Form_Load();
}

Form1::~Form1() {
    delete statistics_.data();
    delete about_.data();
}

void Form1::CreateControls() {
    kavro::SetUpWindow(*this, form1::Form, Qt::Window);
    if (!kavro::ScoresAreComparable) {
        setWindowTitle(windowTitle() +
                       QStringLiteral(" (%1)").arg(QLatin1String(kavro::UncomparableScoresNote)));
    }
    background_ = kavro::PictureAt(form1::Form.backgroundPicture, devicePixelRatioF());

    const kavro::FormControls controls = kavro::CreateControls(*this, form1::Form);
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

void Form1::Form_Load() {
    Label3[0]->setText(FromUtf8(form1::WelcomeText));
    Label1->setText(FromUtf8(form1::VersionText));
}

void Form1::Command1_Click() {
    // One run at a time: a START while the screen reader's grace runs, by
    // mouse, key or an accessibility action, is refused.
    if (readerGrace_.IsRunning()) return;
    Command1->setText(FromUtf8(form1::WaitCaption));
    // The measurement holds this thread for three seconds, so the caption
    // must be on the screen before it starts.
    Command1->repaint();
    // A screen reader is told too, and where one listens it is given time
    // to fetch what it says before the thread stops answering it. The grace
    // starts first: a reader may ask while it is told (Qt 6.8 counts that
    // ask at once), and an ask before the grace would be lost.
    const bool readerListening = ReaderListening();
    if (readerListening) readerGrace_.Start([this] { MeasureAndShow(); });
    QPointer<Form1> self(this);
    Announce(std::string(kavro::forms::WaitAnnouncement()), [self] {
        if (self) self->readerGrace_.ReaderAsked();
    });
    if (!readerListening) MeasureAndShow();
}

bool Form1::ReaderListening() const {
    return hooks_.ReaderListening ? hooks_.ReaderListening() : QAccessible::isActive();
}

void Form1::MeasureAndShow() {
    const kavro::SpeedTestResult result = hooks_.Measure();

    Label3[0]->setText(QString::number(result.Score));
    Label1->setFont(kavro::MakeFont(form1::ResultFont));
    const std::string rating = kavro::ShownRating(result.Rating);
    Label1->setText(QString::fromStdString(rating));
    Command1->setText(FromUtf8(form1::ThankYouCaption));
    // Screen readers speak no label's change: the result is told at once,
    // wherever the focus is.
    Announce(kavro::forms::ResultAnnouncement(result.Score, rating));
}

void Form1::Announce(const std::string& text, const std::function<void()>& readerAsked) {
    if (hooks_.Announced) hooks_.Announced(text, readerAsked);
    kavro::Announce(*Command1, QString::fromStdString(text), readerAsked);
}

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
    // Closed while the grace runs: no measurement for a window gone, and the
    // other windows answer at once.
    readerGrace_.Cancel();
    QWidget::closeEvent(event);
}

void Form1::paintEvent(QPaintEvent*) {
    // The texture is larger than the window and is cut off at the right and
    // bottom edges, never scaled.
    kavro::SuitPictureToScreen(background_, form1::Form.backgroundPicture, devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
}
