// What the program's windows use from outside themselves: the measurement,
// the beep, System Info's registry and programs, the message box, the end of
// the event loop, and the screen reader. One structure for both frontends,
// which tests fill with stand-ins; an empty hook stands for the system's
// own.
#pragma once

#include <functional>
#include <string>

#include "benchmark/speed_test.h"
#include "forms/announcements.h"
#include "launcher/launcher_platform.h"
#include "program/screen_reader.h"

namespace kavro {

// Shows the user a message with a title and an OK button; it may return
// before the user has dismissed it.
using MessageShower = std::function<void(const std::string& text, const std::string& title)>;

struct ProgramHooks {
    // The 3-second measurement.
    std::function<SpeedTestResult()> Measure = &RunSpeedTest;
    // The information dialog's load signal; empty: the system beep.
    std::function<void()> Beep{};
    // Where System Info looks for the tool and starts it; null: the system.
    LauncherPlatform* SysInfoPlatform = nullptr;
    // The System Info message, its text and title; empty: the toolkit's
    // message box, owned by the dialog.
    MessageShower ShowMessage{};
    // Ends the event loop with `status` once EXIT has closed every window;
    // empty: the toolkit's own end.
    std::function<void(int status)> Quit{};
    // The screen reader, whole; null: the system's, told from the main
    // window.
    ScreenReader* Reader = nullptr;
    // How long a run waits for a listening reader.
    forms::GraceDurations Grace{};

    // Where System Info looks: the hook's platform, else the system's.
    LauncherPlatform& SysInfoPlatformOrSystem() const {
        return SysInfoPlatform != nullptr ? *SysInfoPlatform : SystemPlatform();
    }
};

}  // namespace kavro
