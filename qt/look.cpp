#include "qt/look.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QStyleFactory>

#include "forms/form_data.h"
#include "forms/units.h"
#include "qt/classic_style.h"
#include "qt/fonts.h"
#include "qt/title_bar.h"
#include "qt/window_manager_hints.h"

namespace kavro {
namespace {

// Plain widgets made into windows would reach screen readers as mere
// fillers: they are exposed as windows with their titles instead.
QAccessibleInterface* TopLevelWindowAccessibility(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->windowType() != Qt::Window || qobject_cast<QDialog*>(widget)) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void ApplyProgramLook() {
    QAccessible::installFactory(&TopLevelWindowAccessibility);
    RegisterFontSubstitutes();
    QApplication::setFont(MakeFont(forms::DefaultFont));
    // Fusion draws button faces and frames in the palette's colours on every
    // platform, so the coloured faces look the same everywhere.
    QApplication::setStyle(new ClassicStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

void MakeFixedWindow(QWidget& window, Qt::WindowType type, int widthTwips, int heightTwips,
                     const forms::TitleBarButtons& buttons) {
    Qt::WindowFlags flags =
        type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (buttons.windowMenu || buttons.close) flags |= Qt::WindowSystemMenuHint;
    if (buttons.minimise) flags |= Qt::WindowMinimizeButtonHint;
    if (buttons.maximise) flags |= Qt::WindowMaximizeButtonHint;
    if (buttons.close) flags |= Qt::WindowCloseButtonHint;
    window.setWindowFlags(flags);
    window.setFixedSize(forms::TwipsToPixels(widthTwips), forms::TwipsToPixels(heightTwips));
    AskForTitleBar(window, buttons);
    AddTitleBar(window, buttons);
}

}  // namespace kavro
