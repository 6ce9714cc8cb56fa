// Moves the windows to the places the shared placement of forms/placement.h
// gives: each window centred on its screen's work area, or the statistics
// window beside the main window. Places are for frames; the frame the window
// manager will draw is asked of it first.
#pragma once

#include <QRect>

#include "forms/form_data.h"
#include "forms/placement.h"

class QWidget;

namespace kavro {

// A Qt rectangle as the shared placement's.
forms::ScreenRect ToScreenRect(const QRect& rect);

// Places a top-level window so that it is centred on the screen, frame and all.
void CentreOnScreen(QWidget& window);

// Places `window` beside `mainWindow`, frame to frame.
void PlaceBeside(QWidget& window, const QWidget& mainWindow);

// Places a window as its data says: centred, or beside `mainWindow`.
void PlaceOnLoad(QWidget& window, const forms::Window& form, const QWidget* mainWindow);

}  // namespace kavro
