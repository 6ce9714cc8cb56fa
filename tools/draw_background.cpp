// The main window's background texture.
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

// Dark blue marble: veins bent by fractal noise, crossed by fine fibres.
QImage DrawBackground(int scale) {
    const int w = 360, h = 288;
    // The new image holds undefined pixels; no fill is needed because the loop below sets each
    // one.
    QImage image(w * scale, h * scale, QImage::Format_RGB32);
    const ValueNoise noise(7);
    const QColor deep(6, 12, 54), mid(22, 40, 112), light(70, 98, 176);
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            // The texture is a function of the picture's own coordinates, so
            // the larger picture shows the same marble, finer.
            const double x = static_cast<double>(column) / scale;
            const double y = static_cast<double>(row) / scale;
            const double turbulence = noise.Fractal(x / 48.0, y / 48.0, 5);
            // Turbulence shifts the phase of a slanted sine wave, bending what would be straight
            // stripes. The value falls to 0 along the middle of a vein.
            const double vein =
                std::abs(std::sin((x * 0.018 + y * 0.011) * 3.1 + turbulence * 9.0));
            // The offsets 11 and 5 sample another region of the same noise, so the shading does
            // not follow the bends of the veins.
            const double shade = noise.Fractal(x / 90.0 + 11, y / 90.0 + 5, 3);
            QColor c = Mix(deep, mid, shade * 1.3);
            // The ninth power keeps veins thin: the weight of the light colour is 0.8 at vein 0,
            // about 0.31 at 0.1 and under 0.002 at 0.5.
            c = Mix(c, light, std::pow(1.0 - vein, 9.0) * 0.8);
            image.setPixel(column, row, c.rgb());
        }
    }
    QPainter p(&image);
    // From here on, positions and pen widths are in 360 by 288 units at any scale.
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    // The fixed seed, with draws that do not depend on scale, gives each size the same fibres. An
    // added or removed draw changes all that follow.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 900; ++i) {
        const double x = unit(random) * w, y = unit(random) * h;
        // Between 0.3 and 0.8 radians, so fibres run down to the right.
        const double angle = 0.55 + (unit(random) - 0.5) * 0.5;
        const double length = 6 + unit(random) * 26;
        const int alpha = 20 + static_cast<int>(unit(random) * 50);
        const QColor fibre =
            unit(random) < 0.7 ? QColor(120, 150, 230, alpha) : QColor(0, 0, 20, alpha);
        p.setPen(QPen(fibre, 0.6 + unit(random) * 0.6));
        QPainterPath path(QPointF(x, y));
        // The control point is the fibre's midpoint moved by up to 3 units on each axis, for a
        // slight bend.
        path.quadTo(QPointF(x + std::cos(angle) * length * 0.5 + (unit(random) - 0.5) * 6,
                            y + std::sin(angle) * length * 0.5 + (unit(random) - 0.5) * 6),
                    QPointF(x + std::cos(angle) * length, y + std::sin(angle) * length));
        p.drawPath(path);
    }
    // Painting must end before the pixels are changed outside the painter.
    p.end();
    AddGrain(image, 4, 13);
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace kavro::drawing
