#include "qt/frm_about.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include "launcher/sys_info_launcher.h"
#include "qt/pictures.h"
#include "qt/look.h"
#include "qt/window_manager_hints.h"

using kavro::MakeFont;
using kavro::TwipsRect;
using kavro::TwipsToPixels;

namespace {

QFont DefaultFont() { return MakeFont(QStringLiteral("MS Sans Serif"), 8.25, false); }

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(DefaultFont());
    return label;
}

void SetColours(QWidget* widget, const QColor& background, const QColor& text) {
    widget->setAutoFillBackground(true);
    kavro::SetColour(*widget, QPalette::Window, background);
    kavro::SetColour(*widget, QPalette::WindowText, text);
}

// A line from one point to another, both in twips.
QLine TwipsLine(int x1, int y1, int x2, int y2) {
    return QLine(TwipsToPixels(x1), TwipsToPixels(y1), TwipsToPixels(x2), TwipsToPixels(y2));
}

QString DescriptionText() {
    return QStringLiteral(
        "This program is distributed by the Vantrelo ZORBEL site. It runs an assimilation test "
        "and prints a value, representing your systemspeed. You can compare your result with a "
        "lot of other systems. But please note that these are averages, depending on your "
        "configuration, so your score may differ. To make further improvements to this program "
        "possible, I encourage you to submit us your score together with your system "
        "configuration). For updates, or information about CPU processor and/or overclocking, "
        "please visit the ZORBEL SITE. Thank you for using KAVRO.");
}

QString TesterNames() {
    return QStringLiteral(
        "Adrik Volm, Bela Trusk, Brin Oskarle, Cato Merl, Dario Fenk, Edda Lorn, Elko Barst, "
        "Fenna Quist, Gerrit Omsel, Hanno Pritz, Ilse Varn, Ivo Strahm, Jalle Konn, Joris Tavel, "
        "Kasimir Rudd, Lenja Opp, Lutz Haverk, Mareike Solt, Milo Drent, Nils Ebbeling, Oda Fremm, "
        "Olek Sandrow, Pim Gaarde, Quirin Loft, Rasmus Kell, Rika Bonhage, Sander Wulm, "
        "Sefa Ondrak, Taro Vennik, Teuvo Marl, Ulla Kestner, Vito Brammel, Wanda Rieck, "
        "Wim Tollers, Xaver Nuss, Yara Delft, Zeno Pahlke");
}

}  // namespace

frmAbout::frmAbout(std::function<void()> beep, kavro::LauncherPlatform& platform)
    : beep_(std::move(beep)), platform_(platform) {
    CreateControls();
    ConnectSignals();
    Form_Load();
    kavro::CentreOnScreen(*this);
}

void frmAbout::CreateControls() {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("KAVRO RESULTS"));
    // A tool window has no taskbar button on Windows; X11 taskbars are told.
    kavro::MakeFixedWindow(*this, Qt::Tool, 8190, 3570);
    kavro::KeepOffTaskbar(*this);
    // Qt does not count tool windows as keeping the program alive; this one
    // does, as the last window open.
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowIcon(kavro::pictures::AboutIcon());
    // Text on the fixed light blue is black, under a dark colour scheme too.
    SetColours(this, kavro::LightBlue(), Qt::black);

    // A picture box that sizes itself to its picture, inside its border.
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picIcon->setPixmap(kavro::pictures::Chip32(devicePixelRatioF()));
    picIcon->move(TwipsToPixels(240), TwipsToPixels(0));
    picIcon->resize(picIcon->pixmap().deviceIndependentSize().toSize() +
                    QSize(2 * picIcon->frameWidth(), 2 * picIcon->frameWidth()));
    picIcon->setAccessibleName(QStringLiteral("KAVRO"));

    lblTitle = MakeLabel(this, "lblTitle", QStringLiteral("KAVRO"), TwipsRect(1080, 0, 1365, 360));
    lblTitle->setFont(MakeFont(QStringLiteral("Arial"), 12, true));
    kavro::SetColour(*lblTitle, QPalette::WindowText, Qt::black);
    Label6 = MakeLabel(this, "Label6", QStringLiteral("Version ") + kavro::VersionText(),
                       TwipsRect(1080, 360, 1095, 255));
    Label1 =
        MakeLabel(this, "Label1", QStringLiteral("Information"), TwipsRect(2880, 120, 2775, 495));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(MakeFont(QStringLiteral("BrushScript BT"), 18, false));

    Frame1 = new QGroupBox(QStringLiteral("What to do with this program?"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(120, 600, 5535, 1935));
    Frame1->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Label2 = MakeLabel(Frame1, "Label2", DescriptionText(), TwipsRect(120, 240, 5295, 1575));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kavro::TightenToFit(*Label2);

    Label3 = MakeLabel(this, "Label3", QStringLiteral("Sent your results to:"),
                       TwipsRect(240, 2880, 1575, 255));
    Label4 = MakeLabel(this, "Label4", QStringLiteral("results@example.org"),
                       TwipsRect(1800, 2880, 2295, 255));
    Label4->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label5 = MakeLabel(this, "Label5", QStringLiteral("www.example.com/kavro"),
                       TwipsRect(360, 3120, 3615, 255));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    Label5->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(4320, 2760, 1260, 345));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(TwipsRect(4320, 3120, 1245, 345));
    // Enter presses System Info while it has the focus, else OK.
    cmdSysInfo->setAutoDefault(true);

    Label8 = MakeLabel(this, "Label8", QStringLiteral("KAVRO Betatesters"),
                       TwipsRect(5760, 480, 2295, 375));
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    Label8->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetColours(Label8, QColor(0, 0, 192), QColor(255, 255, 192));
    Label7 = MakeLabel(this, "Label7", TesterNames(), TwipsRect(5760, 840, 2295, 2655));
    Label7->setFont(MakeFont(QStringLiteral("MS Serif"), 6.75, false));
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    kavro::TightenToFit(*Label7);
    SetColours(Label7, QColor(192, 255, 255), Qt::black);

    cmdOK->setFocus();
}

void frmAbout::ConnectSignals() {
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load() {
    if (beep_) {
        beep_();
    } else {
        QApplication::beep();
    }
}

void frmAbout::cmdOK_Click() { done(QDialog::Accepted); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
    kavro::StartSysInfo(platform_, [this](const std::string& text, const std::string& title) {
        QMessageBox message(QMessageBox::NoIcon, QString::fromStdString(title),
                            QString::fromStdString(text), QMessageBox::Ok, this);
        message.setObjectName(QStringLiteral("SysInfoUnavailable"));
        message.setWindowModality(Qt::ApplicationModal);
        message.exec();
        // The focus comes back here, not to the main window behind.
        raise();
        activateWindow();
    });
}

void frmAbout::reject() { cmdOK->click(); }

void frmAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The etched rule: a white line two pixels wide with a grey one over its
    // upper pixel.
    const QLine white = TwipsLine(105, 2640, 5654, 2640);
    const QLine grey = TwipsLine(120, 2640, 5684, 2640);
    painter.fillRect(QRect(white.p1(), QSize(white.dx() + 1, 2)), Qt::white);
    painter.fillRect(QRect(grey.p1(), QSize(grey.dx() + 1, 1)), QColor(128, 128, 128));

    // The outline that frames the two address lines.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(TwipsRect(120, 2760, 4095, 735).adjusted(0, 0, -1, -1));

    painter.drawLine(TwipsLine(6960, 120, 6960, 240));
}
