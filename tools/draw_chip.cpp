// The processor chip: the main window's icon and the dialog's picture.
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

// A square processor package seen from above at an angle: a diamond-shaped
// top with a metal lid, a visible edge and gold pins along the two front sides.
void DrawChip(QPainter& p, double s) {
    const QPointF top(0.50 * s, 0.10 * s), right(0.96 * s, 0.40 * s), front(0.50 * s, 0.72 * s),
        left(0.04 * s, 0.40 * s);
    const double thickness = 0.10 * s;
    const QPointF down(0, thickness);

    // Pins hang below the two front edges.
    if (s >= 24) {
        const int pins = s >= 40 ? 7 : 5;
        QPen pinPen(QColor(214, 170, 52), std::max(0.9, s / 40.0));
        pinPen.setCapStyle(Qt::FlatCap);
        p.setPen(pinPen);
        for (int i = 1; i <= pins; ++i) {
            const double t = i / (pins + 1.0);
            const QPointF a = left + (front - left) * t + down;
            const QPointF b = front + (right - front) * t + down;
            p.drawLine(a, a + QPointF(0, 0.09 * s));
            p.drawLine(b, b + QPointF(0, 0.09 * s));
        }
    }

    // The package's two visible sides.
    p.setPen(QPen(QColor(20, 20, 24), std::max(0.6, s / 64.0)));
    p.setBrush(QColor(58, 60, 70));
    p.drawPolygon(QPolygonF({left, front, front + down, left + down}));
    p.setBrush(QColor(36, 38, 46));
    p.drawPolygon(QPolygonF({front, right, right + down, front + down}));

    // The ceramic top.
    QLinearGradient ceramic(left, right);
    ceramic.setColorAt(0, QColor(110, 114, 128));
    ceramic.setColorAt(1, QColor(70, 74, 88));
    p.setBrush(ceramic);
    p.drawPolygon(QPolygonF({top, right, front, left}));

    // The metal lid over the die, a smaller diamond in the middle.
    const QPointF centre = (top + front) / 2;
    auto inner = [&](const QPointF& corner) { return centre + (corner - centre) * 0.55; };
    QLinearGradient metal(inner(top), inner(front));
    metal.setColorAt(0, QColor(250, 250, 250));
    metal.setColorAt(0.5, QColor(176, 182, 196));
    metal.setColorAt(1, QColor(120, 126, 140));
    p.setBrush(metal);
    p.setPen(QPen(QColor(60, 60, 70), std::max(0.5, s / 80.0)));
    p.drawPolygon(QPolygonF({inner(top), inner(right), inner(front), inner(left)}));

    // Pin-one mark.
    if (s >= 32) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 170, 52));
        const QPointF mark = left + (top - left) * 0.5 + QPointF(0.06 * s, 0.01 * s);
        p.drawEllipse(mark, 0.03 * s, 0.02 * s);
    }
}

}  // namespace kavro::drawing
