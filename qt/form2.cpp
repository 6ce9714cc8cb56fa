#include "qt/form2.h"

#include <QLabel>
#include <QScreen>
#include <QStringList>

#include "forms/chart.h"
#include "forms/form2.h"
#include "forms/placement.h"
#include "qt/form_widgets.h"
#include "qt/look.h"
#include "qt/window_manager_hints.h"

Form2::Form2() { CreateControls(); }

void Form2::CreateControls() {
    kavro::SetUpWindow(*this, kavro::forms::form2::Form, Qt::Window);
    const kavro::FormControls controls = kavro::CreateControls(*this, kavro::forms::form2::Form);
    // The bars are pixels: a screen reader gets them as text instead, on the
    // chart itself, which takes the focus so that the keyboard reaches it.
    // A focused picture looks as it did.
    auto* chart = controls.Get<QLabel>(kavro::forms::form2::Image1);
    chart->setAccessibleDescription(ChartText());
    chart->setFocusPolicy(Qt::StrongFocus);
    chart->setFocus();
}

QString Form2::ChartText() {
    QStringList bars;
    for (const kavro::forms::chart::Bar& bar : kavro::forms::chart::Bars) {
        bars.append(QStringLiteral("%1: %2").arg(kavro::FromUtf8(bar.system)).arg(bar.score));
    }
    return QStringLiteral("Scores, highest first. ") + bars.join(QStringLiteral("; ")) +
           QLatin1Char('.');
}

void Form2::PlaceBeside(const QWidget& mainWindow) {
    // Places are worked out for the frame; the window is moved by its client
    // area, which lies inside the frame.
    const QMargins frame = kavro::ExpectedFrameMargins(*this);
    const QSize outer = size().grownBy(frame);
    const QScreen* screen = mainWindow.screen();
    const QRect mainFrame = mainWindow.frameGeometry();
    const QRect available =
        screen ? screen->availableGeometry() : mainFrame.united(QRect(mainFrame.topRight(), outer));
    const kavro::forms::ScreenPoint place = kavro::forms::StatisticsWindowPlace(
        {.frame = kavro::ToScreenRect(mainFrame),
         .client = kavro::ToScreenRect(mainWindow.geometry())},
        {outer.width(), outer.height()}, kavro::ToScreenRect(available));
    move(place.x + frame.left(), place.y + frame.top());
}
