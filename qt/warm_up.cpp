/*
 * Keeps one background thread at a time, joined before it is replaced, before the decoded pictures
 * are dropped and on destruction.
 */
#include "qt/warm_up.h"

#include <QFontDatabase>
#include <QStringList>

#include "qt/pictures.h"

namespace kavro {

WarmUp::WarmUp(const forms::Window& firstWindow)
    : reading_([&firstWindow] {
          ReadFontConfiguration();
          pictures::DecodeAhead(firstWindow);
      }) {}

WarmUp::~WarmUp() { AwaitReading(); }

void WarmUp::ListFaces() {
    // Assigning over a joinable std::thread would end the program.
    AwaitReading();
    reading_ = std::thread([] { QFontDatabase::families(); });
}

void WarmUp::FirstWindowMade() {
    AwaitReading();
    pictures::ForgetDecodedAhead();
}

void WarmUp::AwaitReading() {
    if (reading_.joinable()) reading_.join();
}

}  // namespace kavro
