// The accessibility bus's launcher owns org.a11y.Bus on the session bus
// while the bus runs, and ends with it.
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <utility>

#include "qt/reader_bus_watch.h"

namespace kavro {

void WatchReaderBus(QObject& owner, std::function<void(bool present)> changed) {
    auto* watcher = new QDBusServiceWatcher(
        QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus(),
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
        &owner);
    QObject::connect(watcher, &QDBusServiceWatcher::serviceRegistered, &owner,
                     [changed] { changed(true); });
    QObject::connect(watcher, &QDBusServiceWatcher::serviceUnregistered, &owner,
                     [changed = std::move(changed)] { changed(false); });
}

}  // namespace kavro
