#include "qt/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "qt/frm_about.h"
#include "qt/pictures.h"
#include "qt/form2.h"
#include "qt/look.h"

namespace pictures = kavro::pictures;
using kavro::MakeFont;
using kavro::TwipsRect;
using kavro::TwipsToPixels;

namespace {

// Scores measured on known systems, fastest first.
const char* const kReferenceScores[] = {
    "64, Pentium II 450MHz Vorn (100x4.5)",
    "64, Celeron 333A @416 (83x5)",
    "63, Celeron 300A @464 (103x4.5)",
    "58, Pentium II 400MHz Vorn (100x4)",
    "55, Celeron SL2YN @412 (104x4)",
    "52, Pentium II 350MHz (100x3.5)",
    "48, Pentium II 333MHz (66x5)",
    "45, Celeron 300A (66x4.5)",
    "45, Celeron SL2TR @412 (104x4)",
    "43, Penium II 300MHz (66x4.5)",
    "42, AMD K6-2 300 @350 (100x3.5)",
    "40, Cyrix M II 300 (75x3)",
    "40, Celeron SL2QG @412 (104x4)",
    "37, Pentium II 266MHz (66x4)",
    "37, AMD K6-2 300MHz (100x3)",
    "27, Celeron 266MHz (66x4)",
    "25, Pentium 200MMX (66x3)",
    "22, Cyrix 6x86L 200 (75x2)",
    "16, Pentium 100 (66x1.5)",
};

QFont ButtonFont() { return MakeFont(QStringLiteral("MS Sans Serif"), 8.25, true); }

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                        const QString& tooltip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(ButtonFont());
    button->setToolTip(tooltip);
    return button;
}

// An image control: a picture stretched to fill its box, inside a sunken border.
QLabel* MakeImage(QWidget* parent, const char* name, const QPixmap& picture, QRect geometry,
                  const QString& accessibleName) {
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(geometry);
    image->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    image->setPixmap(picture);
    image->setScaledContents(true);
    image->setAccessibleName(accessibleName);
    return image;
}

// One of the two yellow result labels of the output frame.
QLabel* MakeResultLabel(QWidget* parent, const char* name, QRect geometry, const QString& tooltip) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ButtonFont());
    label->setAutoFillBackground(true);
    kavro::SetColour(*label, QPalette::Window, QColor(255, 255, 0));
    label->setToolTip(tooltip);
    return label;
}

}  // namespace

Form1::Form1(Form1Hooks hooks) : hooks_(std::move(hooks)) {
    CreateControls();
    ConnectSignals();
    Form_Load();
    kavro::CentreOnScreen(*this);
}

Form1::~Form1() {
    delete statistics_.data();
    delete about_.data();
}

void Form1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    QString title = QStringLiteral("KAVRO");
    if (!kavro::ScoresAreComparable) {
        title += QStringLiteral(" (%1)").arg(QLatin1String(kavro::UncomparableScoresNote));
    }
    setWindowTitle(title);
    kavro::MakeFixedWindow(*this, Qt::Window, 4680, 3420);

    setWindowIcon(pictures::ChipIcon());
    background_ = pictures::Background(devicePixelRatioF());

    Image2 = MakeImage(this, "Image2", pictures::Logo(devicePixelRatioF()),
                       TwipsRect(120, 120, 2400, 405), QStringLiteral("KAVRO"));
    Image1 = MakeImage(this, "Image1", pictures::ProcessorCard(devicePixelRatioF()),
                       TwipsRect(2640, 120, 1890, 1500), QStringLiteral("Processor card"));

    Command1 = MakeButton(this, "Command1", QStringLiteral("START"), TwipsRect(480, 600, 1695, 495),
                          QStringLiteral("Press this button to start KAVRO"));
    Command3 = MakeButton(this, "Command3", QStringLiteral("INFO"), TwipsRect(480, 1080, 615, 495),
                          QStringLiteral("Read what this program is all about?"));
    Command4 = MakeButton(this, "Command4", QString(), TwipsRect(1080, 1080, 495, 495),
                          QStringLiteral("Graphical scores"));
    Command4->setIcon(pictures::BarChartIcon());
    Command4->setIconSize(QSize(32, 32));
    Command4->setAccessibleName(Command4->toolTip());
    kavro::SetColour(*Command4, QPalette::Button, kavro::LightBlue());
    Command2 = MakeButton(this, "Command2", QStringLiteral("EXIT"), TwipsRect(1560, 1080, 615, 495),
                          QStringLiteral("Exit this program"));

    // Made after Image1, so that it lies over the picture's lower right corner.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(TwipsRect(3600, 1365, 855, 150));
    Text1->setFrame(false);
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setFont(MakeFont(QStringLiteral("MS Serif"), 6, false));
    Text1->setTextMargins(0, 0, 0, 0);
    Text1->setAccessibleName(QStringLiteral("Version"));

    Frame1 = new QGroupBox(QStringLiteral("Output"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(120, 1680, 4455, 1575));
    Frame1->setAutoFillBackground(true);
    kavro::SetColour(*Frame1, QPalette::Window, Qt::black);
    kavro::SetColour(*Frame1, QPalette::WindowText,
                     Frame1->palette().color(QPalette::HighlightedText));

    Label3[0] = MakeResultLabel(Frame1, "Label3_0", TwipsRect(120, 240, 2055, 255),
                                QStringLiteral("This is the score output"));
    kavro::SetColour(*Label3[0], QPalette::WindowText, QColor(64, 0, 0));
    Label1 = MakeResultLabel(Frame1, "Label1", TwipsRect(2280, 240, 2055, 255),
                             QStringLiteral("This is an estimation of your system"));
    // The frame's palette gives its caption the highlight-text colour; the
    // rating label has the default text of a light scheme, black, which
    // stays readable on its yellow under a dark scheme too.
    kavro::SetColour(*Label1, QPalette::WindowText, Qt::black);

    // Made after Frame1, so that it lies over the frame's lower part.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(TwipsRect(240, 2280, 4215, 840));
    List1->setToolTip(
        QStringLiteral("These are previous tested systems, with their represented values"));
    List1->setAccessibleName(List1->toolTip());
    kavro::SetColour(*List1, QPalette::Base, Qt::white);
    kavro::SetColour(*List1, QPalette::Text, Qt::black);
    for (const char* entry : kReferenceScores) List1->addItem(QString::fromUtf8(entry));

    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, List1);
    setTabOrder(List1, Text1);
    setTabOrder(Text1, Command4);
    Command1->setFocus();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // Enter presses the focused button, as in every dialog.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::ConnectSignals() {
    for (QPushButton* button : {Command1, Command3, Command4, Command2}) {
        button->installEventFilter(this);
    }
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
}

void Form1::Form_Load() {
    Label3[0]->setText(QStringLiteral("Welcome to KAVRO"));
    Label1->setText(QStringLiteral("version ") + kavro::VersionText());
    Text1->setText(QStringLiteral("version ") + kavro::VersionText());
}

void Form1::Command1_Click() {
    Command1->setText(QStringLiteral("Wait 3 seconds..."));
    // The measurement holds this thread for three seconds, so the caption
    // must be on the screen before it starts.
    Command1->repaint();

    const kavro::SpeedTestResult result = hooks_.Measure();

    Label3[0]->setText(QString::number(result.Score));
    Label1->setFont(MakeFont(QStringLiteral("MS Serif"), 8, false));
    Label1->setText(QString::fromStdString(kavro::ShownRating(result.Rating)));
    Command1->setText(QStringLiteral("Thank you"));
    // Screen readers announce the result, not only show it when asked.
    for (QLabel* result : {Label3[0], Label1}) {
        QAccessibleEvent changed(result, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void Form1::Command2_Click() {
    // Ends the program at once: the windows disappear and the event loop
    // stops; no window's close handling runs.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QCoreApplication::quit();
}

void Form1::Command3_Click() {
    kavro::ShowOnce(about_, [this] {
        return new frmAbout(hooks_.Beep, hooks_.SysInfoPlatform ? *hooks_.SysInfoPlatform
                                                                : kavro::SystemPlatform());
    });
}

void Form1::Command4_Click() {
    kavro::ShowOnce(statistics_, [this] {
        auto* statistics = new Form2;
        statistics->PlaceBeside(*this);
        return statistics;
    });
}

void Form1::paintEvent(QPaintEvent*) {
    // The texture is larger than the window and is cut off at the right and
    // bottom edges, never scaled.
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
}
