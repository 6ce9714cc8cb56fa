// The information dialog's icon.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "tools/drawing_helpers.h"
#include "tools/drawings.h"

namespace kavro::drawing {

// A grey tile with a triangle drawn in outline: the information dialog's icon.
void DrawTriangleIcon(QPainter& p, double s) {
    const double m = s / 16.0;
    p.setPen(QPen(QColor(64, 64, 64), std::max(0.8, m * 0.8)));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRectF(1 * m, 1 * m, 14 * m, 14 * m));
    p.setPen(QPen(Qt::black, std::max(1.0, m * 1.2)));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(
        QPolygonF({QPointF(8 * m, 3.2 * m), QPointF(13 * m, 12.5 * m), QPointF(3 * m, 12.5 * m)}));
}

}  // namespace kavro::drawing
