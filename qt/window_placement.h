// Shows the windows at the places the shared placement of forms/placement.h
// gives: each window centred on its screen's work area, or the statistics
// window beside the main window; and each window once at most. Places are
// for frames; the frame the window manager will draw is asked of it first,
// and a window waits for the answer, not the program. Where it does not say
// in advance, the frame it drew around the main window serves.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include "forms/form_data.h"
#include "forms/placement.h"

namespace kavro {

// A Qt rectangle as the shared placement's.
forms::ScreenRect ToScreenRect(const QRect& rect);

// Places `window` beside `mainWindow`, frame to frame.
void PlaceBeside(QWidget& window, const QWidget& mainWindow);

// Places a window as its data says: centred, or beside `mainWindow`.
void PlaceOnLoad(QWidget& window, const forms::Window& form, const QWidget* mainWindow);

// Shows a new window at its place, in front and active, once the frame the
// window manager puts around it is known.
void ShowPlaced(QWidget& window, const forms::Window& form, const QWidget* mainWindow);

// Centres a shown window on the screen it belongs to, frame and all.
void CentreShownWindow(QWidget& window);

// Brings an open window to the front: visible, also after the user
// minimised it, and active.
void BringToFront(QWidget& window);

// Shows the window held in `slot`, making it first with `create` when there
// is none, placed as `form` says. A window made here is deleted when it is
// closed, which empties the slot; an open one is only brought to the front.
template <typename Window, typename Create>
void ShowOnce(QPointer<Window>& slot, Create create, const forms::Window& form,
              const QWidget* mainWindow) {
    if (slot) {
        BringToFront(*slot);
        return;
    }
    slot = create();
    slot->setAttribute(Qt::WA_DeleteOnClose);
    ShowPlaced(*slot, form, mainWindow);
}

}  // namespace kavro
