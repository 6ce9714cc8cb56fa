// The coloured bar chart: the graph button's face and the statistics window's icon.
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

// Red, blue, magenta and green bars rising from a grid.
void DrawBarChartIcon(QPainter& p, double s) {
    // One unit is a sixteenth of the side, so the same numbers serve all sizes: at s = 64, m is 4
    // and the white tile runs from 4 to 60.
    const double m = s / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1 * m, 1 * m, 14 * m, 14 * m));
    p.setPen(QPen(QColor(160, 160, 160), std::max(0.5, m / 2)));
    // The 14-unit tile is cut into five steps of 2.8, so the lines fall at 3.8, 6.6, 9.4 and 12.2.
    for (int i = 1; i <= 4; ++i) {
        const double y = (1 + i * 2.8) * m;
        p.drawLine(QPointF(1 * m, y), QPointF(15 * m, y));
    }
    for (int i = 1; i <= 4; ++i) {
        const double x = (1 + i * 2.8) * m;
        p.drawLine(QPointF(x, 1 * m), QPointF(x, 15 * m));
    }
    // The frame comes after the grid to cover the line ends, and it needs the empty brush, or the
    // white one would paint over the grid.
    p.setPen(QPen(Qt::black, std::max(0.6, m / 2)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1 * m, 1 * m, 14 * m, 14 * m));

    const std::array<QColor, 4> colours{QColor(255, 0, 0), QColor(0, 0, 255), QColor(255, 0, 255),
                                        QColor(0, 160, 0)};
    const std::array<double, 4> heights{7, 11, 5, 9};
    for (int i = 0; i < 4; ++i) {
        // The bars share a baseline at 15, so the top is 15 minus the height: the blue one, 11
        // high, starts at 4.
        const QRectF bar((2.2 + i * 3.2) * m, (15 - heights[i]) * m, 2.4 * m, heights[i] * m);
        p.setBrush(colours[i]);
        p.setPen(QPen(Qt::black, std::max(0.5, m / 3)));
        p.drawRect(bar);
    }
}

}  // namespace kavro::drawing
