// Windows reads a fixed window's buttons and a tool window's taskbar state
// from Qt's flags: nothing more to ask, and Qt knows the frame in advance.
#include <QWidget>
#include <QWindow>

#include "qt/window_manager_hints.h"

namespace kavro {

void AskForTitleBar(QWidget&, const forms::TitleBarButtons&) {}

void KeepOffTaskbar(QWidget&) {}

void AskFrameInAdvance(QWidget&) {}

void WhenFrameKnown(QWidget&, std::function<void()> framed) { framed(); }

void WhenFramedLate(QWidget&, std::function<void(const QMargins&)>) {}

QMargins ExpectedFrameMargins(QWidget& window) {
    // Qt computes a native frame from the window's style once it exists.
    window.winId();
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

}  // namespace kavro
