/*
 * Lets Qt paint the rows first, then draws the ring over them; a focus change repaints the whole
 * viewport.
 */
#include "qt/list_box.h"

#include <QPainter>

#include "qt/classic_style.h"

namespace kavro {

void ListBox::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(viewport());
    painter.setPen(QPen(FocusRingColour(palette(), QPalette::Base), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen, 2 wide, straddles its path: an inset of 1 keeps the full stroke visible.
    painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

}  // namespace kavro
