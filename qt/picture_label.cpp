/*
 * Picks a picture for the parent's screen ratio, then checks it against the label's own before
 * each paint.
 */
#include "qt/picture_label.h"

#include "qt/pictures.h"

namespace kavro {

PictureLabel::PictureLabel(QWidget* parent, forms::Picture picture)
    : QLabel(parent), picture_(picture) {
    setPixmap(PictureAt(picture_, parent->devicePixelRatioF()));
}

void PictureLabel::paintEvent(QPaintEvent* event) {
    QPixmap shown = pixmap();
    // Set only on a change, since setPixmap schedules another paint.
    if (SuitPictureToScreen(shown, picture_, devicePixelRatioF())) setPixmap(shown);
    QLabel::paintEvent(event);
}

}  // namespace kavro
