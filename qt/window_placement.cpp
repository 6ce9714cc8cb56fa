#include "qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "qt/window_manager_hints.h"

namespace kavro {
namespace {

forms::FrameSize ToFrameSize(const QSize& size) { return {size.width(), size.height()}; }

// Moves the window so that its frame's top left corner is at `place`: a
// window is moved by its client area, which lies inside the frame.
void MoveFrameTo(QWidget& window, const QMargins& frame, forms::ScreenPoint place) {
    window.move(place.x + frame.left(), place.y + frame.top());
}

}  // namespace

forms::ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QMargins frame = ExpectedFrameMargins(window);
    MoveFrameTo(window, frame,
                forms::CentredPlace(ToFrameSize(window.size().grownBy(frame)),
                                    ToScreenRect(screen->availableGeometry())));
}

void PlaceBeside(QWidget& window, const QWidget& mainWindow) {
    const QScreen* screen = mainWindow.screen();
    if (!screen) return;
    const QMargins frame = ExpectedFrameMargins(window);
    MoveFrameTo(window, frame,
                forms::StatisticsWindowPlace({.frame = ToScreenRect(mainWindow.frameGeometry()),
                                              .client = ToScreenRect(mainWindow.geometry())},
                                             ToFrameSize(window.size().grownBy(frame)),
                                             ToScreenRect(screen->availableGeometry())));
}

void PlaceOnLoad(QWidget& window, const forms::Window& form, const QWidget* mainWindow) {
    if (form.centred || mainWindow == nullptr || !mainWindow->isVisible()) {
        CentreOnScreen(window);
    } else {
        PlaceBeside(window, *mainWindow);
    }
}

}  // namespace kavro
