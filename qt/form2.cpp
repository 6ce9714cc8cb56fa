#include "qt/form2.h"

#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "forms/chart.h"
#include "forms/form2.h"
#include "qt/form_widgets.h"
#include "qt/window_manager_hints.h"

Form2::Form2() { CreateControls(); }

void Form2::CreateControls() {
    kavro::SetUpWindow(*this, kavro::forms::form2::Form, Qt::Window);
    const kavro::FormControls controls = kavro::CreateControls(*this, kavro::forms::form2::Form);
    // The bars are pixels: a screen reader gets them as text instead, on the
    // chart itself, which takes the focus so that the keyboard reaches it.
    // A focused picture looks as it did.
    auto* chart = controls.Get<QLabel>("Image1");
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
    constexpr int kGap = 12;
    const QRect main = mainWindow.frameGeometry();
    // Places are worked out for the frame; the window is moved by its client
    // area, which lies inside the frame.
    const QMargins frame = kavro::ExpectedFrameMargins(*this);
    const QSize outer = size().grownBy(frame);
    const auto moveFrameTo = [&](int x, int y) { move(x + frame.left(), y + frame.top()); };
    const QScreen* screen = mainWindow.screen();
    if (!screen) {
        moveFrameTo(main.right() + kGap, main.top());
        return;
    }
    const QRect available = screen->availableGeometry();
    // Right of the main window, else left of it, below it or above it; and,
    // pulled onto a screen too small for any of those, right or left of it
    // below its title bar.
    const int titleHeight = mainWindow.geometry().top() - main.top();
    const QPoint candidates[] = {
        main.topRight() + QPoint(kGap, 0),
        main.topLeft() - QPoint(kGap + outer.width(), 0),
        main.bottomLeft() + QPoint(0, kGap),
        main.topLeft() - QPoint(0, kGap + outer.height()),
        main.topRight() + QPoint(kGap, titleHeight),
        main.topLeft() + QPoint(-kGap - outer.width(), titleHeight),
    };
    // The first place where the whole window is on the screen; where there is
    // none, each place pulled onto the screen, and of those the one that
    // covers least of the main window: its title bar last of all, then the
    // score, then its rating, then anything else.
    const QRect titleBar(main.topLeft(), QSize(main.width(), titleHeight));
    const auto onScreenRect = [&mainWindow](const char* name) {
        const auto* label = mainWindow.findChild<QWidget*>(kavro::ObjectName(name));
        return label ? QRect(label->mapToGlobal(QPoint(0, 0)), label->size()) : QRect();
    };
    const QRect score = onScreenRect("Label3(0)");
    const QRect rating = onScreenRect("Label1");
    const auto coveredArea = [](const QRect& window, const QRect& area) {
        const QRect covered = window.intersected(area);
        return covered.isEmpty() ? qint64(0) : qint64(covered.width()) * covered.height();
    };
    const qint64 mainArea = qint64(main.width()) * main.height();
    QPoint best;
    qint64 leastCost = -1;
    for (const QPoint& candidate : candidates) {
        const QPoint onScreen(
            std::clamp(candidate.x(), available.left(),
                       std::max(available.left(), available.right() + 1 - outer.width())),
            std::clamp(candidate.y(), available.top(),
                       std::max(available.top(), available.bottom() + 1 - outer.height())));
        const QRect window(onScreen, outer);
        const qint64 cost = coveredArea(window, main) + 100 * coveredArea(window, score) +
                            10 * coveredArea(window, rating) +
                            (window.intersects(titleBar) ? 1000 * mainArea : 0);
        if (onScreen == candidate && cost == 0) {
            moveFrameTo(candidate.x(), candidate.y());
            return;
        }
        if (leastCost < 0 || cost < leastCost) {
            leastCost = cost;
            best = onScreen;
        }
    }
    moveFrameTo(best.x(), best.y());
}
