#include "qt/screen_reader.h"

#include <QAccessible>
#include <QString>
#include <utility>

#include "qt/announcement.h"
#include "qt/reader_bus_watch.h"

namespace kavro {

bool SystemScreenReader::Listening() const { return QAccessible::isActive() && !busGone_; }

void SystemScreenReader::Announce(const std::string& text, std::function<void()> readerAsked,
                                  std::function<void()> readerGone) {
    if (!source_) return;
    readerGone_ = std::move(readerGone);
    WatchBus();
    // Qt may pass on a reader's question after the window has gone.
    QPointer<QWidget> window(source_->window());
    std::function<void()> asked;
    if (readerAsked) {
        asked = [window, readerAsked = std::move(readerAsked)] {
            if (window) readerAsked();
        };
    }
    kavro::Announce(*source_, QString::fromStdString(text), asked);
}

void SystemScreenReader::WatchBus() {
    if (watchingBus_ || !QAccessible::isActive()) return;
    watchingBus_ = true;
    WatchReaderBus(busWatchOwner_, [this](bool present) {
        busGone_ = !present;
        if (!present && readerGone_) std::exchange(readerGone_, nullptr)();
    });
}

}  // namespace kavro
