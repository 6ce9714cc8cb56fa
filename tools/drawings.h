// Every picture KAVRO shows, drawn from code. The icons draw into a painter
// scaled to a square of side `s`; the pictures draw themselves at `scale`
// times their size in pixels, for screens of that device pixel ratio.
#pragma once

#include <QImage>

class QPainter;

namespace kavro::drawing {

void DrawChip(QPainter& p, double s);
void DrawBarChartIcon(QPainter& p, double s);
void DrawTriangleIcon(QPainter& p, double s);

QImage DrawBackground(int scale);     // 360 x 288
QImage DrawLogo(int scale);           // 264 x 62
QImage DrawProcessorCard(int scale);  // 173 x 121
QImage DrawChart(int scale);          // 414 x 233

}  // namespace kavro::drawing
