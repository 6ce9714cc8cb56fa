// Draws every picture KAVRO shows and writes them into the folder named on
// the command line (the project's resources/ folder): each at the size the
// windows use and, for screens with twice the pixels, at twice that size
// ("@2x"). The output is committed; run `cmake --build --preset dev --target
// pictures` after changing a drawing.
//
// Everything is drawn from code with fixed random seeds, so a run gives the
// same pictures every time. Each picture's drawing is in its own file.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <vector>

#include "tools/drawing_helpers.h"
#include "tools/drawings.h"
#include "tools/icon_writer.h"

using namespace kavro::drawing;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }
    const auto path = [&](const QString& name) { return out.filePath(name); };

    // The chip: window icon in 256 and 16 colours, and the Windows icon file.
    std::vector<IconImage> chipIcons;
    for (int size : {16, 32, 48}) {
        const QImage chip = Supersampled(size, DrawChip);
        const QImage colours256 = Indexed(chip, 256);
        Save(colours256, path(QStringLiteral("chip_%1.png").arg(size)));
        chipIcons.push_back({colours256, 8});
        chipIcons.push_back({Indexed(chip, 16), 4});
    }
    SaveIco(chipIcons, path(QStringLiteral("kavro.ico")));
    // Larger, in full colour: for screens with twice the pixels, the desktop
    // and software centres.
    for (int size : {64, 96, 128, 256}) {
        Save(Supersampled(size, DrawChip), path(QStringLiteral("chip_%1.png").arg(size)));
    }

    // The 16-colour icons, and their 32-pixel ones at twice the size.
    for (int size : {16, 32}) {
        Save(Indexed(Supersampled(size, DrawBarChartIcon), 16),
             path(QStringLiteral("bar_chart_%1.png").arg(size)));
        Save(Indexed(Supersampled(size, DrawTriangleIcon), 16),
             path(QStringLiteral("about_%1.png").arg(size)));
    }
    Save(Indexed(Supersampled(64, DrawBarChartIcon), 16),
         path(QStringLiteral("bar_chart_32@2x.png")));
    Save(Indexed(Supersampled(64, DrawTriangleIcon), 16), path(QStringLiteral("about_32@2x.png")));

    Save(DrawBackground(1), path(QStringLiteral("background.bmp")));
    Save(DrawLogo(1), path(QStringLiteral("logo.png")));
    Save(DrawProcessorCard(1), path(QStringLiteral("processor_card.png")));
    Save(DrawChart(1), path(QStringLiteral("chart.jpg")), "JPG", 92);
    Save(DrawBackground(2), path(QStringLiteral("background@2x.jpg")), "JPG", 90);
    Save(DrawLogo(2), path(QStringLiteral("logo@2x.png")));
    Save(DrawProcessorCard(2), path(QStringLiteral("processor_card@2x.png")));
    Save(DrawChart(2), path(QStringLiteral("chart@2x.jpg")), "JPG", 92);
    return 0;
}
