// Turns the window data of forms/ into Qt widgets: one widget per control,
// made in the table's order (later ones lie above earlier ones), placed by
// TwipsToPixels, with its caption, font, colours, tooltip and tab order.
//
// Data flow: forms::Window -> SetUpWindow (title, fixed size, icon, colour)
//            -> CreateControls (the widgets, by name) -> the window class,
//            which keeps the ones its handlers use.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <string_view>
#include <vector>

#include "forms/form_data.h"

class QPainter;

namespace kavro {

// Text of the data (UTF-8) as Qt's.
QString FromUtf8(std::string_view text);

// A control's objectName: its name, with an array element's index after an
// underscore ("Label3(0)" becomes "Label3_0").
QString ObjectName(std::string_view controlName);

// The controls one window made, in the order of its table.
class FormControls {
  public:
    void Add(QWidget* widget) { widgets_.push_back(widget); }

    template <typename Widget>
    Widget* Get(forms::ControlRef control) const {
        return qobject_cast<Widget*>(widgets_.at(control.index));
    }

  private:
    std::vector<QWidget*> widgets_;
};

// Gives `window` the data's name, caption, fixed client area and frame, icon,
// background colour and taskbar button, as a top-level window of `type`.
void SetUpWindow(QWidget& window, const forms::Window& form, Qt::WindowType type);

// Makes every control of `form` on `window` and sets the Tab order.
FormControls CreateControls(QWidget& window, const forms::Window& form);

// Draws the window's lines and outlines, which lie below its controls.
void PaintLines(QPainter& painter, const forms::Window& form);

// The picture of the data at a device pixel ratio; empty for an icon.
QPixmap PictureAt(forms::Picture picture, qreal ratio);

// Chooses `shown` again when it does not suit a screen of `screenRatio`: a
// window moved to an output of another scale gets the sharp picture there.
// Called at paint time. True when it changed.
bool SuitPictureToScreen(QPixmap& shown, forms::Picture picture, qreal screenRatio);

// A rectangle given in twips, in Qt's device-independent pixels.
QRect ToPixels(const forms::TwipsRect& place);

}  // namespace kavro
