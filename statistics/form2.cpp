#include "statistics/form2.h"

#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "resources/pictures.h"
#include "ui/look.h"

using kavro::TwipsRect;

Form2::Form2() { CreateControls(); }

void Form2::CreateControls() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("KAVRO STATISTICS"));
    kavro::MakeFixedWindow(*this, Qt::Window, 6300, 3765);
    setWindowIcon(kavro::pictures::BarChartIcon());
    setAutoFillBackground(true);
    kavro::SetColour(*this, QPalette::Window, kavro::LightBlue());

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
    const QRect main = mainWindow.frameGeometry();
    const QSize outer = frameGeometry().size().expandedTo(size());
    const QScreen* screen = mainWindow.screen();
    if (!screen) {
        move(main.topRight() + QPoint(kGap, 0));
        return;
    }
    const QRect available = screen->availableGeometry();
    // Right of the main window, else left of it, below it or above it: the
    // first place where the whole window is on the screen.
    const QPoint candidates[] = {
        main.topRight() + QPoint(kGap, 0),
        main.topLeft() - QPoint(kGap + outer.width(), 0),
        main.bottomLeft() + QPoint(0, kGap),
        main.topLeft() - QPoint(0, kGap + outer.height()),
    };
    for (const QPoint& candidate : candidates) {
        if (available.contains(QRect(candidate, outer))) {
            move(candidate);
            return;
        }
    }
    // A screen too small for any of them: as near the first as fits.
    move(std::clamp(candidates[0].x(), available.left(),
                    std::max(available.left(), available.right() + 1 - outer.width())),
         std::clamp(candidates[0].y(), available.top(),
                    std::max(available.top(), available.bottom() + 1 - outer.height())));
}
