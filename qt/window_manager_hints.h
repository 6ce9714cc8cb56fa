// What a window asks of the window manager beyond Qt's own flags. Each
// platform has its own implementation file, chosen by CMake; on platforms
// where Qt's flags already say it all, the calls do nothing.
#pragma once

#include <QMargins>
#include <functional>

#include "forms/form_data.h"

class QWidget;

namespace kavro {

// Asks for a title bar with the buttons given, and no resizing. Call after
// the window's flags are set and before it is first shown.
void AskForTitleBar(QWidget& window, const forms::TitleBarButtons& buttons);

// Keeps the window off the taskbar and the pager. Call before it is first
// shown.
void KeepOffTaskbar(QWidget& window);

// The frame the window manager will put around the window, before it is
// shown, so that a window can be placed frame and all; empty where the
// window manager has not said, or does not say.
QMargins ExpectedFrameMargins(QWidget& window);

// Asks the window manager now what frame it will put around `window`, so
// that it answers while the window's controls are being made. Call once the
// window's flags are set; only the program's first window asks.
void AskFrameInAdvance(QWidget& window);

// Calls `framed` once the window manager has said what frame it puts around
// `window`, or once it is clear that it will not: at once where that is
// known already, or the platform has no such question. The first window asks
// the window manager, and the program goes on while it answers; a window
// manager that gives no answer within half a second is not asked again.
void WhenFrameKnown(QWidget& window, std::function<void()> framed);

// Calls `framed` with the frame once the window manager has set it for the
// shown `window`, where it could not say it in advance (KWin). Nothing
// where it did say, or the platform has no such question.
void WhenFramedLate(QWidget& window, std::function<void(const QMargins& frame)> framed);

}  // namespace kavro
