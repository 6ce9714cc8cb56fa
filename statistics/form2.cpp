#include "statistics/form2.h"

#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "resources/pictures.h"
#include "ui/look.h"

using kavro::TwipsRect;
using kavro::TwipsToPixels;

Form2::Form2() { CreateControls(); }

void Form2::CreateControls() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("KAVRO STATISTICS"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipsToPixels(6300), TwipsToPixels(3765));
    setWindowIcon(kavro::pictures::BarChartIcon());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, kavro::LightBlue());
    setPalette(background);

    Label1 = new QLabel(QStringLiteral("GRAPHICAL OUTPUT OF KAVRO SCORES"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(TwipsRect(0, 0, 6255, 255));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(kavro::MakeFont(QStringLiteral("MS Sans Serif"), 9.75, true));

    // The chart at its natural size: the box is the picture plus its border.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(TwipsRect(0, 240, 6270, 3555));
    Image1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(kavro::pictures::Chart());
    Image1->setAccessibleName(QStringLiteral("Bar chart of reference scores"));
}

void Form2::PlaceBeside(const QWidget& mainWindow) {
    constexpr int kGap = 12;
    const QScreen* screen = mainWindow.screen();
    const QRect main = mainWindow.frameGeometry();
    QPoint place = main.topRight() + QPoint(kGap, 0);
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QSize outer = frameGeometry().size().expandedTo(size());
        if (place.x() + outer.width() > available.right()) {
            place.setX(main.left() - kGap - outer.width());
        }
        place.setX(std::clamp(place.x(), available.left(),
                              std::max(available.left(), available.right() - outer.width())));
        place.setY(std::clamp(place.y(), available.top(),
                              std::max(available.top(), available.bottom() - outer.height())));
    }
    move(place);
}
