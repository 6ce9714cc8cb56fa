// The decision is the shared placement's (forms/placement.h); here, the
// screens' signals call it for every shown window, once Qt has given the
// windows of a removed screen their new one.
#include "qt/windows_on_screens.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "forms/placement.h"
#include "qt/window_placement.h"

namespace kavro {
namespace {

void BringBackWindowsOffScreen() {
    std::vector<forms::ScreenRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(ToScreenRect(screen->availableGeometry()));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->isMinimized()) continue;
        if (forms::TitleBarReachable(ToScreenRect(window->frameGeometry()), screens)) continue;
        CentreShownWindow(*window);
    }
}

// Acted on once the screens' change has settled.
void AfterScreensChanged() { QTimer::singleShot(0, qApp, &BringBackWindowsOffScreen); }

void Watch(QScreen* screen) {
    QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, &AfterScreensChanged);
}

}  // namespace

void KeepWindowsOnScreens(QGuiApplication& application) {
    for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
    QObject::connect(&application, &QGuiApplication::screenAdded, &application, &Watch);
    QObject::connect(&application, &QGuiApplication::screenRemoved, &application,
                     &AfterScreensChanged);
}

}  // namespace kavro
