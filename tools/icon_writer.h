// Writes Windows icon files (.ico) with one uncompressed bitmap per image.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace kavro::drawing {

// An icon image and its colour depth: 4 bits for 16 colours, 8 for 256.
struct IconImage {
    QImage image;
    int bits;
};

// Writes the icon file, or ends the program with a message. Each image is
// indexed (16 or 256 colours); a colour-table entry with alpha 0 marks the
// transparent pixels.
void SaveIco(const std::vector<IconImage>& images, const QString& path);

}  // namespace kavro::drawing
