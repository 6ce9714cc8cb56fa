#include "qt/screen_reader.h"

#include <QAccessible>
#include <QString>
#include <utility>

#include "qt/announcement.h"

namespace kavro {

bool SystemScreenReader::Listening() const { return QAccessible::isActive(); }

void SystemScreenReader::Announce(const std::string& text, std::function<void()> readerAsked) {
    if (!source_) return;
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

}  // namespace kavro
