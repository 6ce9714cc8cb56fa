#include "qt/graphical_session.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace kavro {

void DeclineSessionRestore(QGuiApplication& application) {
    // The hint is given anew at each request to save state. With the application as context object
    // too, the connection ends with it.
    QObject::connect(
        &application, &QGuiApplication::saveStateRequest, &application,
        [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
}

}  // namespace kavro
