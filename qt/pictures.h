// The program's pictures, embedded with Qt's resource system. Two of them
// serve twice: the processor chip (main window icon, information dialog
// picture) and the bar chart (graph button face, statistics window icon).
//
// Each picture exists at the size the windows use and at twice that size.
// A caller passes the device pixel ratio of the screen it draws on (its
// widget's devicePixelRatioF()); from 1.5 up it gets the larger picture,
// marked with its ratio, so that it shows at the same size, sharper.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "forms/form_data.h"

namespace kavro::pictures {

// The ratio of the picture drawn on a screen of `screenRatio`, as
// forms::PictureScaleAt says for the screen's dpi. A shown picture whose
// ratio differs is chosen again.
qreal PictureRatioFor(qreal screenRatio);

}  // namespace kavro::pictures

namespace kavro {

// The icon of a picture the data shows as one (forms::IsIcon); empty for any
// other.
QIcon IconOf(forms::Picture picture);

// The data's picture at a device pixel ratio: an icon at its size on a
// control, any other picture at its own size.
QPixmap PictureAt(forms::Picture picture, qreal ratio);

// Chooses `shown` again when it does not suit a screen of `screenRatio`: a
// window moved to an output of another scale gets the sharp picture there.
// Called at paint time. True when it changed.
bool SuitPictureToScreen(QPixmap& shown, forms::Picture picture, qreal screenRatio);

}  // namespace kavro
