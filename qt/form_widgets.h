// Turns the window data of forms/ into Qt widgets: one widget per control,
// made in the table's order (later ones lie above earlier ones), placed by
// TwipsToPixels, with its caption, font, colours (qt/colours.h), tooltip and
// tab order. Its own widget classes are in qt/list_box.h and
// qt/picture_label.h; the lines are drawn by qt/form_lines.h.
//
// Data flow: forms::Window -> SetUpWindow (title, fixed size, icon, colour)
//            -> CreateControls (the widgets, by name) -> the window class,
//            which keeps the ones its handlers use.
#pragma once

#include <QString>
#include <QWidget>
#include <string_view>
#include <vector>

#include "forms/form_data.h"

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

// A rectangle given in twips, in Qt's device-independent pixels.
QRect ToPixels(const forms::TwipsRect& place);

}  // namespace kavro
