#include "qt/reader_arrival.h"

#include <QAccessible>
#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace kavro {

namespace {

class ReaderArrival : public QAccessible::ActivationObserver {
  public:
    void accessibilityActiveChanged(bool active) override {
        if (!active) return;
        // A control focused before now was never told; one focused later
        // is told as usual.
        QPointer<QWidget> focused = QApplication::focusWidget();
        if (focused.isNull()) return;
        // Qt makes its link to the reader just after telling its observers:
        // the focus is told on the next turn of the event loop, over it.
        QMetaObject::invokeMethod(
            qApp,
            [focused] {
                if (focused.isNull() || !focused->hasFocus() || !QAccessible::isActive()) return;
                QAccessibleEvent event(focused.data(), QAccessible::Focus);
                QAccessible::updateAccessibility(&event);
            },
            Qt::QueuedConnection);
    }
};

}  // namespace

void TellArrivingReadersTheFocus() {
    static ReaderArrival arrival;
    QAccessible::installActivationObserver(&arrival);
    QObject::connect(qApp, &QObject::destroyed,
                     [] { QAccessible::removeActivationObserver(&arrival); });
}

}  // namespace kavro
