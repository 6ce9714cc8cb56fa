/*
 * Rings the sound theme's bell or Qt's beep, chosen by the running platform's name at each call.
 */
#include "qt/system_bell.h"

#include <QApplication>

#include "qt/sound_theme_bell.h"

namespace kavro {

BellSource BellFor(QStringView platformName) {
    // Matches by prefix, so "wayland-egl" counts as well as "wayland".
    return platformName.startsWith(u"wayland") ? BellSource::SoundTheme : BellSource::PlatformBeep;
}

void RingSystemBell() {
    switch (BellFor(QGuiApplication::platformName())) {
        case BellSource::SoundTheme:
            PlaySoundThemeBell();
            return;
        case BellSource::PlatformBeep:
            break;
    }
    QApplication::beep();
}

}  // namespace kavro
