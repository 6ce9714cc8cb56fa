/*
 * Reads the fonts in two steps on one thread member, the second started only after the first is
 * joined.
 */
#include "qt/font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

namespace kavro {

FontWarmUp::FontWarmUp() : reading_(ReadFontConfiguration) {}

FontWarmUp::~FontWarmUp() { AwaitReading(); }

void FontWarmUp::ListFaces() {
    // Assigning over a std::thread that is still joinable would end the program.
    AwaitReading();
    reading_ = std::thread([] { QFontDatabase::families(); });
}

void FontWarmUp::AwaitReading() {
    if (reading_.joinable()) reading_.join();
}

}  // namespace kavro
