/*
 * Turns a window's data into Qt widgets. SetUpWindow prepares the window itself; CreateControls
 * then walks the controls in the data's order, makes the widget for each kind, dresses and places
 * it, and adds it to a FormControls whose positions match the data's, so that a ControlRef made
 * from an index finds its widget. A parent is looked up among the widgets already added, so the
 * data must list it before its children. Tab order and the first focus are settled last, when all
 * the widgets exist.
 */
#include "qt/form_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "forms/announcements.h"
#include "forms/fonts.h"
#include "forms/scheme_colours.h"
#include "forms/units.h"
#include "qt/colours.h"
#include "qt/fonts.h"
#include "qt/list_box.h"
#include "qt/look.h"
#include "qt/picture_label.h"
#include "qt/pictures.h"
#include "qt/title_bar.h"
#include "qt/window_manager_hints.h"

namespace kavro {
namespace {

// The vertical part goes with the horizontal one: centred and right-aligned text sits at
// mid-height, left-aligned text starts at the top.
Qt::Alignment ToQAlignment(forms::Align align) {
    switch (align) {
        case forms::Align::Centre:
            return Qt::AlignCenter;
        case forms::Align::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case forms::Align::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QWidget* CreateButton(QWidget* parent, const forms::Control& control,
                      const forms::Colour& windowBackground) {
    auto* button = new QPushButton(FromUtf8(control.caption), parent);
    // Enter presses the focused button, as in every dialog.
    button->setAutoDefault(true);
    if (control.role != forms::Role::None) button->setDefault(true);
    // Only graphical buttons take the data's colours; a plain push button keeps those of the
    // desktop's style.
    if (control.kind == forms::Kind::GraphicalButton) {
        button->setIcon(IconOf(control.picture));
        button->setIconSize(QSize(forms::ControlIconPixels, forms::ControlIconPixels));
        ApplyColours(*button, control.background, control.foreground, forms::Surface::Button,
                     windowBackground);
    }
    return button;
}

QWidget* CreateLabel(QWidget* parent, const forms::Control& control,
                     const forms::Colour& windowBackground) {
    auto* label = new QLabel(FromUtf8(control.caption), parent);
    label->setAlignment(ToQAlignment(control.align));
    label->setWordWrap(control.wordWrap);
    if (control.border) {
        // The frame takes one pixel on each side from the label's contents: a label 20 pixels high
        // keeps 18 for text, the height TightenToFit later measures against.
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    ApplyColours(*label, control.background, control.foreground, forms::SurfaceOf(control.kind),
                 windowBackground);
    return label;
}

QWidget* CreateTextBox(QWidget* parent, const forms::Control& control,
                       const forms::Colour& windowBackground) {
    auto* text = new QLineEdit(FromUtf8(control.caption), parent);
    text->setFrame(control.border);
    text->setAlignment(ToQAlignment(control.align));
    text->setTextMargins(0, 0, 0, 0);
    ApplyColours(*text, control.background, control.foreground, forms::SurfaceOf(control.kind),
                 windowBackground);
    return text;
}

QWidget* CreateFrame(QWidget* parent, const forms::Control& control,
                     const forms::Colour& windowBackground) {
    auto* frame = new QGroupBox(FromUtf8(control.caption), parent);
    ApplyColours(*frame, control.background, control.foreground, forms::SurfaceOf(control.kind),
                 windowBackground);
    return frame;
}

QWidget* CreateListBox(QWidget* parent, const forms::Control& control,
                       const forms::Colour& windowBackground) {
    auto* list = new ListBox(parent);
    ApplyColours(*list, control.background, control.foreground, forms::SurfaceOf(control.kind),
                 windowBackground);
    return list;
}

// An image control or a picture box: a picture inside a sunken border.
QWidget* CreatePicture(QWidget* parent, const forms::Control& control,
                       const forms::Colour& windowBackground) {
    auto* image = new PictureLabel(parent, control.picture);
    if (control.border) image->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // A stretched picture fills the whole label, so the alignment set next matters only for one
    // shown at its own size.
    image->setScaledContents(control.stretch);
    image->setAlignment(Qt::AlignCenter);
    ApplyColours(*image, control.background, control.foreground, forms::SurfaceOf(control.kind),
                 windowBackground);
    return image;
}

QWidget* CreateControl(QWidget* parent, const forms::Control& control,
                       const forms::Colour& windowBackground) {
    // Both picture kinds leave the switch for the return below it, and so would a new kind that
    // was given no case here.
    switch (control.kind) {
        case forms::Kind::PushButton:
        case forms::Kind::GraphicalButton:
            return CreateButton(parent, control, windowBackground);
        case forms::Kind::Label:
            return CreateLabel(parent, control, windowBackground);
        case forms::Kind::TextBox:
            return CreateTextBox(parent, control, windowBackground);
        case forms::Kind::Frame:
            return CreateFrame(parent, control, windowBackground);
        case forms::Kind::ListBox:
            return CreateListBox(parent, control, windowBackground);
        case forms::Kind::Image:
        case forms::Kind::PictureBox:
            break;
    }
    return CreatePicture(parent, control, windowBackground);
}

// Tab reaches a control with a Tab stop, and only those; a click focuses a
// control that takes the focus of its own accord (a button, a field).
void TakeFocusAsTheDataSays(QWidget& widget, const forms::Control& control) {
    // A negative index means no Tab stop. The widget's own policy decides the rest: a line edit's
    // StrongFocus contains ClickFocus and is reduced to it, while a plain label's NoFocus stays as
    // it is.
    if (control.tabIndex < 0) {
        widget.setFocusPolicy(widget.focusPolicy() & Qt::ClickFocus ? Qt::ClickFocus : Qt::NoFocus);
        return;
    }
    // First: a label's selection flags set its focus policy too.
    if (forms::IsSelectableText(control)) {
        // The cast's result is used unchecked, so IsSelectableText may hold only for controls that
        // CreateControl makes as labels.
        qobject_cast<QLabel*>(&widget)->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                                                Qt::TextSelectableByKeyboard);
    }
    widget.setFocusPolicy(Qt::StrongFocus);
}

void Place(QWidget& widget, const forms::Control& control) {
    // A window's own controls lie below the title bar the program draws, if any.
    const QWidget& parent = *widget.parentWidget();
    // Positions are relative to the parent, so only direct children of the window are moved down.
    // Under a title bar of 30 pixels, a control at 8 goes to 38, while one at 8 inside a frame
    // stays at 8, because the frame itself has been moved.
    const QRect place =
        ToPixels(control.place).translated(0, parent.isWindow() ? ClientTop(parent) : 0);
    if (control.kind != forms::Kind::PictureBox) {
        widget.setGeometry(place);
        return;
    }
    // A picture box sizes itself to its picture, inside its border.
    auto& box = static_cast<QLabel&>(widget);
    // The border counts on both sides: a WinPanel frame is 2 wide, so a 32 by 32 picture gets a
    // box of 36 by 36. The picture is measured in device-independent pixels, so 64 pixels at a
    // ratio of 2 count as 32.
    const int border = 2 * box.frameWidth();
    box.setGeometry(QRect(place.topLeft(),
                          box.pixmap().deviceIndependentSize().toSize() + QSize(border, border)));
}

}  // namespace

QString FromUtf8(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Turns the index of a control array's element into a suffix: "Label3(0)" becomes "Label3_0". A
// name without brackets stays as it is.
QString ObjectName(std::string_view controlName) {
    QString name = FromUtf8(controlName);
    name.replace(QLatin1Char('('), QLatin1Char('_'));
    name.remove(QLatin1Char(')'));
    return name;
}

QRect ToPixels(const forms::TwipsRect& place) {
    using forms::TwipsToPixels;
    // Position and size are converted separately, so the right and bottom edges follow from the
    // converted values and may differ by rounding from converting those edges directly.
    return QRect(TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
                 TwipsToPixels(place.height));
}

// Call it before CreateControls, as Place asks the window how far down its client area begins.
void SetUpWindow(QWidget& window, const forms::Window& form, Qt::WindowType type) {
    window.setObjectName(FromUtf8(form.name));
    window.setWindowTitle(FromUtf8(form.caption));
    MakeFixedWindow(window, type, form.clientWidth, form.clientHeight,
                    forms::TitleBarOf(form.border));
    if (!form.taskbarButton) KeepOffTaskbar(window);
    window.setWindowIcon(IconOf(form.icon));
    // The window's background is passed twice: as its own colour and as the background its
    // surroundings would have, which for a control is the window's.
    ApplyColours(window, form.background, forms::DefaultColour, forms::Surface::Window,
                 form.background);
    AskFrameInAdvance(window);
}

FormControls CreateControls(QWidget& window, const forms::Window& form) {
    FormControls controls;
    const auto widgetOf = [&](std::string_view name) {
        // FindControl gives a pointer into form.controls, so subtracting the array's start yields
        // the index: the fourth control gives 3. The name must belong to a control of this form,
        // and one whose widget has already been added.
        return controls.Get<QWidget>(forms::ControlRef{
            static_cast<std::size_t>(forms::FindControl(form, name) - form.controls.data())});
    };
    for (const forms::Control& control : form.controls) {
        QWidget* parent = control.parent.empty() ? &window : widgetOf(control.parent);
        QWidget* widget = CreateControl(parent, control, form.background);
        widget->setObjectName(ObjectName(control.name));
        widget->setFont(MakeFont(control.font));
        // Needs the widget complete with its picture and frame, from which a picture box takes its
        // size.
        Place(*widget, control);
        if (!control.tooltip.empty()) widget->setToolTip(FromUtf8(control.tooltip));
        if (!control.accessibleName.empty())
            widget->setAccessibleName(FromUtf8(control.accessibleName));
        if (const std::string description = forms::DescriptionOf(control); !description.empty())
            widget->setAccessibleDescription(FromUtf8(description));
        // Each control adds exactly one widget, in the data's order. Skipping one would make every
        // later ControlRef point at the wrong widget.
        controls.Add(widget);
        TakeFocusAsTheDataSays(*widget, control);
        // Comes after the font and the placing: the fitting starts from the label's font and
        // measures against its width and height. Setting the font afterwards would undo the
        // narrowed spacing.
        if (forms::NarrowsToFit(control)) TightenToFit(*qobject_cast<QLabel*>(widget));
    }
    const std::vector<forms::ControlRef> tabOrder = forms::TabOrder(form);
    // Links neighbours in order: for A, B and C it sets A before B, then B before C. Starting at 1
    // leaves nothing to do for an empty or single-entry order.
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(controls.Get<QWidget>(tabOrder[i - 1]),
                             controls.Get<QWidget>(tabOrder[i]));
    }
    // The window is usually not shown yet; Qt remembers the focus widget and gives it the focus
    // once the window becomes active.
    if (!tabOrder.empty()) controls.Get<QWidget>(tabOrder.front())->setFocus();
    return controls;
}

}  // namespace kavro
