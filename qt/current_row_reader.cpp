#include "qt/current_row_reader.h"

#include <QAccessible>
#include <QEvent>

namespace kavro {

CurrentRowReader::CurrentRowReader(QListWidget& list) : QObject(&list), list_(list) {
    list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
    PutAside();
    list.installEventFilter(this);
}

bool CurrentRowReader::eventFilter(QObject* watched, QEvent* event) {
    // A list on its way out is a list no more: its last part, QWidget's,
    // gives the focus up and tells of it. There is nothing left to read.
    if (qobject_cast<QListWidget*>(watched) == nullptr) return false;
    if (event->type() == QEvent::FocusIn) {
        list_.setCurrentRow(row_, QItemSelectionModel::NoUpdate);
        // After Qt has told of the list's own focus.
        QMetaObject::invokeMethod(this, &CurrentRowReader::TellCurrentRow, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut) {
        PutAside();
    }
    return false;
}

void CurrentRowReader::PutAside() {
    // Called when no row is current, this keeps the row stored earlier instead of overwriting it
    // with -1.
    if (list_.currentRow() >= 0) row_ = list_.currentRow();
    list_.setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

void CurrentRowReader::TellCurrentRow() {
    // The call was queued, so the focus may have left again by now; an empty list has no row to
    // name.
    if (!list_.hasFocus() || list_.currentRow() < 0) return;
    QAccessibleEvent focus(&list_, QAccessible::Focus);
    focus.setChild(list_.currentRow());
    QAccessible::updateAccessibility(&focus);
}

}  // namespace kavro
