/*
 * Makes a new icon or pixmap from embedded resource paths on each call, keeping nothing here
 * between calls.
 */
#include "resources/pictures.h"

namespace kavro::pictures {

QIcon ChipIcon() {
    QIcon icon;
    // The size fills %1, so 16 adds :/chip_16.png; Qt later picks among the sizes added.
    for (int size : {16, 32, 48}) icon.addFile(QStringLiteral(":/chip_%1.png").arg(size));
    return icon;
}

QPixmap Chip32() { return QPixmap(QStringLiteral(":/chip_32.png")); }

QPixmap Background() { return QPixmap(QStringLiteral(":/background.bmp")); }

QPixmap Logo() { return QPixmap(QStringLiteral(":/logo.png")); }

QPixmap ProcessorCard() { return QPixmap(QStringLiteral(":/processor_card.jpg")); }

QIcon BarChartIcon() {
    QIcon icon;
    for (int size : {16, 32}) icon.addFile(QStringLiteral(":/bar_chart_%1.png").arg(size));
    return icon;
}

QPixmap BarChart32() { return QPixmap(QStringLiteral(":/bar_chart_32.png")); }

// As with the other pixmaps, a path that fails to load gives a null one, not an exception.
QPixmap Chart() { return QPixmap(QStringLiteral(":/chart.jpg")); }

QIcon AboutIcon() {
    QIcon icon;
    for (int size : {16, 32}) icon.addFile(QStringLiteral(":/about_%1.png").arg(size));
    return icon;
}

}  // namespace kavro::pictures
