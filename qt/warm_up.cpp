/*
 * Runs two font readings in turn through one thread member, which every later step joins first.
 */
#include "qt/warm_up.h"

#include <QFontDatabase>
#include <QStringList>

namespace kavro {

WarmUp::WarmUp() : reading_(&ReadFontConfiguration) {}

WarmUp::~WarmUp() { AwaitReading(); }

void WarmUp::ListFaces() {
    // Assigning over a still joinable std::thread would terminate the program.
    AwaitReading();
    reading_ = std::thread([] { QFontDatabase::families(); });
}

void WarmUp::FirstWindowMade() { AwaitReading(); }

void WarmUp::AwaitReading() {
    // False once joined, so repeated calls are harmless.
    if (reading_.joinable()) reading_.join();
}

}  // namespace kavro
