#include "qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "qt/window_manager_hints.h"

namespace kavro {
namespace {

forms::FrameSize ToFrameSize(const QSize& size) { return {size.width(), size.height()}; }

// Moves the window so that its frame's top left corner is at `place`. The
// client area is what is placed, inside the frame: Qt's move() would take
// the frame's corner once it knows the frame, and the client's before.
void MoveFrameTo(QWidget& window, const QMargins& frame, forms::ScreenPoint place) {
    window.setGeometry(QRect(QPoint(place.x + frame.left(), place.y + frame.top()), window.size()));
}

// The frame the window manager will put around `window`: as it said in
// advance, or, where it does not say, as it put around `shown`, a window of
// the program already on the screen. Every KAVRO window asks for the same
// decorations.
QMargins FrameMargins(QWidget& window, const QWidget* shown) {
    const QMargins expected = ExpectedFrameMargins(window);
    if (!expected.isNull() || shown == nullptr || !shown->isVisible()) return expected;
    const QRect frame = shown->frameGeometry();
    const QRect client = shown->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

void CentreWithFrame(QWidget& window, const QMargins& frame) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    MoveFrameTo(window, frame,
                forms::CentredPlace(ToFrameSize(window.size().grownBy(frame)),
                                    ToScreenRect(screen->availableGeometry())));
}

void CentreOnScreen(QWidget& window, const QWidget* shown) {
    CentreWithFrame(window, FrameMargins(window, shown));
}

}  // namespace

forms::ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

void PlaceBeside(QWidget& window, const QWidget& mainWindow) {
    const QScreen* screen = mainWindow.screen();
    if (!screen) return;
    const QMargins frame = FrameMargins(window, &mainWindow);
    MoveFrameTo(window, frame,
                forms::StatisticsWindowPlace({.frame = ToScreenRect(mainWindow.frameGeometry()),
                                              .client = ToScreenRect(mainWindow.geometry())},
                                             ToFrameSize(window.size().grownBy(frame)),
                                             ToScreenRect(screen->availableGeometry())));
}

void PlaceOnLoad(QWidget& window, const forms::Window& form, const QWidget* mainWindow) {
    if (form.centred || mainWindow == nullptr || !mainWindow->isVisible()) {
        CentreOnScreen(window, mainWindow);
    } else {
        PlaceBeside(window, *mainWindow);
    }
}

void ShowPlaced(QWidget& window, const forms::Window& form, const QWidget* mainWindow) {
    QPointer<QWidget> shown(&window);
    QPointer<const QWidget> main(mainWindow);
    WhenFrameKnown(window, [shown, &form, main] {
        if (!shown) return;
        PlaceOnLoad(*shown, form, main.data());
        BringToFront(*shown);
        // The first window, where the window manager could not say its frame
        // in advance, was centred without it. Once framed, it is centred
        // again frame and all, unless the user has moved it meanwhile.
        if (main || !form.centred || !ExpectedFrameMargins(*shown).isNull()) return;
        WhenFramedLate(*shown,
                       [shown, placed = shown->geometry().topLeft()](const QMargins& frame) {
                           if (shown && shown->geometry().topLeft() == placed)
                               CentreWithFrame(*shown, frame);
                       });
    });
}

void CentreShownWindow(QWidget& window) { CentreOnScreen(window, &window); }

void BringToFront(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace kavro
