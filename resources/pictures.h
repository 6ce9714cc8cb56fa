// The program's pictures, embedded with Qt's resource system. Two of them
// serve twice: the processor chip (main window icon, information dialog
// picture) and the bar chart (graph button face, statistics window icon).
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kavro::pictures {

QIcon ChipIcon();  // 16, 32 and 48 px
QPixmap Chip32();
QPixmap Background();
QPixmap Logo();
QPixmap ProcessorCard();
QIcon BarChartIcon();  // 16 and 32 px
QPixmap BarChart32();
QPixmap Chart();
QIcon AboutIcon();  // 16 and 32 px

}  // namespace kavro::pictures
