// The statistics window's bar chart of reference scores.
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

#include "forms/chart.h"
#include "tools/drawing_helpers.h"
#include "tools/drawings.h"

namespace kavro::drawing {

// Thirteen of the reference systems as a horizontal bar chart, longest first.
QImage DrawChart(int scale) {
    const int w = 414, h = 233;
    const auto& bars = forms::chart::Bars;
    // A new QImage holds undefined pixels. The paper gradient below covers the whole area, so no
    // separate fill is needed.
    QImage image(w * scale, h * scale, QImage::Format_RGB32);
    QPainter p(&image);
    // From here on, coordinates are in the 414 x 233 layout, whatever the scale.
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient paper(0, 0, 0, h);
    paper.setColorAt(0, QColor(252, 252, 246));
    paper.setColorAt(1, QColor(232, 236, 244));
    p.fillRect(QRect(0, 0, w, h), paper);

    const double plotLeft = 150, plotRight = 402, plotTop = 6, plotBottom = 212;
    // 252 units for 70 points gives 3.6 units a point. A score above 70 would run past the right
    // end of the axis.
    const double perPoint = (plotRight - plotLeft) / 70.0;
    const double rowHeight = (plotBottom - plotTop) / bars.size();

    QFont small("Liberation Sans");
    small.setPixelSize(10);
    small.setBold(true);
    p.setFont(small);

    // Grid and axis, marked every 10.
    for (int mark = 0; mark <= 70; mark += 10) {
        // The mark at 70 lands on 150 + 70 * 3.6 = 402, which is plotRight.
        const double x = plotLeft + mark * perPoint;
        p.setPen(QPen(mark == 0 ? QColor(40, 40, 40) : QColor(196, 200, 210), 1));
        p.drawLine(QPointF(x, plotTop), QPointF(x, plotBottom));
        p.setPen(QColor(30, 30, 30));
        p.drawLine(QPointF(x, plotBottom), QPointF(x, plotBottom + 3));
        p.drawText(QRectF(x - 15, plotBottom + 4, 30, 14), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(mark));
    }
    // Drawn after the grid lines, so the axis stays unbroken where they meet it.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLine(QPointF(plotLeft, plotBottom), QPointF(plotRight, plotBottom));

    for (std::size_t i = 0; i < bars.size(); ++i) {
        // With 2.5 units left free above and below, neighbouring bars stand 5 apart. Thirteen rows
        // of about 15.8 units give bars about 10.8 high.
        const double top = plotTop + static_cast<double>(i) * rowHeight + 2.5;
        const double height = rowHeight - 5;
        const QRectF bar(plotLeft + 0.5, top, bars[i].score * perPoint, height);

        // The gradient is fixed to the axis and not to the bar's own length, so a colour stands
        // for a score. A bar of 32 points stops halfway, near the green; only bars close to 64
        // reach the red, and anything beyond stays red.
        QLinearGradient fill(plotLeft, 0, plotLeft + 64 * perPoint, 0);
        fill.setColorAt(0.0, QColor(40, 60, 220));
        fill.setColorAt(0.3, QColor(0, 190, 220));
        fill.setColorAt(0.55, QColor(40, 200, 60));
        fill.setColorAt(0.8, QColor(250, 210, 0));
        fill.setColorAt(1.0, QColor(230, 40, 30));
        p.setPen(QPen(QColor(30, 30, 60), 0.8));
        p.setBrush(fill);
        p.drawRect(bar);
        // A translucent layer over the colour: white fading out by the middle, then darkening
        // towards the lower edge, which makes the bar look rounded.
        QLinearGradient gloss(0, top, 0, top + height);
        gloss.setColorAt(0, QColor(255, 255, 255, 110));
        gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
        gloss.setColorAt(1, QColor(0, 0, 0, 50));
        p.fillRect(bar, gloss);

        p.setPen(QColor(20, 20, 50));
        // The name ends 4 units left of the axis. Its length is passed explicitly, so the text
        // need not end in a zero byte.
        p.drawText(QRectF(2, top - 2, plotLeft - 6, height + 4), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(bars[i].system.data(),
                                     static_cast<qsizetype>(bars[i].system.size())));
    }
    p.end();
    return image;
}

}  // namespace kavro::drawing
