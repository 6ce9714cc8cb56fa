// X11 and Wayland sessions announce themselves in the environment.
#include "qt/window_platform.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace kavro {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt's standard options, as QGuiApplication and QApplication read them.
constexpr std::array<std::string_view, 14> kOptionsWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title"};
constexpr std::array<std::string_view, 6> kFlags{"reverse", "widgetcount", "nograb",
                                                 "dograb",  "sync",        "qmljsdebugger"};

// The option's name without its one or two leading dashes and any "=value";
// empty when `argument` is no option.
std::string_view OptionName(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') return {};
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    return argument.substr(0, argument.find('='));
}

bool Contains(auto& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool UserChosePlatform(const std::vector<std::string>& arguments) {
    if (IsSet("QT_QPA_PLATFORM")) return true;
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return OptionName(argument) == "platform";
    });
}

}  // namespace

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::string_view name = i == 0 ? std::string_view() : OptionName(argument);
        if (Contains(kOptionsWithValue, name)) {
            // "-style fusion" takes the next argument; "-style=fusion" holds it.
            if (argument.find('=') == std::string_view::npos) ++i;
            continue;
        }
        if (Contains(kFlags, name)) continue;
        if (argument == "--") {
            kept.insert(kept.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                        arguments.end());
            break;
        }
        kept.push_back(arguments[i]);
    }
    return kept;
}

WindowPlatform ChooseWindowPlatform(const std::vector<std::string>& arguments,
                                    const AnsweringDisplays& answering) {
    if (UserChosePlatform(arguments)) return {true, {}, {}};
    if (answering.wayland)
        return {true, {}, {"-platform", answering.x11 ? "wayland;xcb" : "wayland"}};
    if (answering.x11) return {true, {}, {"-platform", "xcb"}};
    constexpr const char* kWithoutWindows = " (for a measurement without windows: kavro --score).";
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        return {false,
                std::string("KAVRO needs a graphical display, but neither DISPLAY nor "
                            "WAYLAND_DISPLAY is set") +
                    kWithoutWindows,
                {}};
    }
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!IsSet(name)) continue;
        named += named.empty() ? "" : ", ";
        named += std::string(name) + "=" + std::getenv(name);
    }
    return {false,
            "KAVRO needs a graphical display, but none answers (" + named + ")" + kWithoutWindows,
            {}};
}

bool ProgramDrawsTitleBars(std::string_view platformName, const AnsweringDisplays& answering) {
    return platformName.starts_with("wayland") && answering.waylandDrawsNoTitleBars &&
           !IsSet("QT_WAYLAND_DECORATION") && !IsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION");
}

}  // namespace kavro
