// X11 and Wayland sessions announce themselves in the environment.
#include "qt/window_platform.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace kavro {
namespace {

// An empty variable counts as not set, the same rule ChooseWindowPlatform applies to
// QT_QPA_PLATFORM.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt's standard options, as QGuiApplication and QApplication read them.
constexpr std::array<std::string_view, 14> kOptionsWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title"};
// These options take no following argument: WithoutToolkitOptions drops the one argument and goes
// on with the next, where a name in the list above may take its neighbour with it.
constexpr std::array<std::string_view, 6> kFlags{"reverse", "widgetcount", "nograb",
                                                 "dograb",  "sync",        "qmljsdebugger"};

// The option's name without its one or two leading dashes and any "=value";
// empty when `argument` is no option.
std::string_view OptionName(std::string_view argument) {
    // The length test comes first because argument[1] is read below, so a lone "-" is no option.
    // "--" gets through, but both its dashes are removed and its name is empty.
    if (argument.size() < 2 || argument[0] != '-') return {};
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    // With no "=", find gives npos and the whole rest is the name: "--platform=xcb" and
    // "-platform" both give "platform".
    return argument.substr(0, argument.find('='));
}

bool Contains(auto& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool PlatformArgumentGiven(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return OptionName(argument) == "platform";
    });
}

// Whether Qt can open one of the platforms of `choice`, a list such as
// "wayland;xcb:option=value", which Qt tries in order.
bool ChoiceCanOpen(std::string_view choice, const AnsweringDisplays& answering,
                   const std::vector<std::string>& installedPlatforms) {
    // Each pass cuts one entry off the front, together with its ";". The last entry has none, so
    // min keeps the cut within the text. "wayland;xcb:option=value" gives "wayland", then "xcb"
    // once the part from ":" is left out, and then the loop ends.
    while (!choice.empty()) {
        const std::string_view entry = choice.substr(0, choice.find(';'));
        choice.remove_prefix(std::min(choice.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!Contains(installedPlatforms, name)) continue;
        if (name == "xcb" && !answering.x11) continue;
        // The prefix also covers names such as "wayland-egl". A platform that is neither X11 nor
        // Wayland needs only its plugin installed.
        if (name.starts_with("wayland") && !answering.wayland) continue;
        return true;
    }
    return false;
}

// An empty list still means that windows can open: nothing is added, and the user's own choice
// reaches Qt as it is.
WindowPlatform Opens(std::vector<std::string> arguments) {
    WindowPlatform platform;
    platform.available = true;
    platform.arguments = std::move(arguments);
    return platform;
}

// `available` keeps its default of false, which is how callers tell a refusal from a choice.
WindowPlatform Refused(std::string problem) {
    WindowPlatform platform;
    platform.problem = std::move(problem);
    return platform;
}

constexpr const char* kWithoutWindows = " (for a measurement without windows: kavro --score).";

// The platform of the displays that answer, as the program would choose it
// on its own.
WindowPlatform OwnChoice(const AnsweringDisplays& answering) {
    // The platform list must stay the last argument, because ChooseWindowPlatform reads it with
    // back() to word its note.
    if (answering.wayland) return Opens({"-platform", answering.x11 ? "wayland;xcb" : "wayland"});
    if (answering.x11) return Opens({"-platform", "xcb"});
    // No variable set and a display that does not answer are different troubles for the user, so
    // each gets its own message.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        return Refused(std::string("KAVRO needs a graphical display, but neither DISPLAY nor "
                                   "WAYLAND_DISPLAY is set") +
                       kWithoutWindows);
    }
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!IsSet(name)) continue;
        named += named.empty() ? "" : ", ";
        named += std::string(name) + "=" + std::getenv(name);
    }
    return Refused("KAVRO needs a graphical display, but none answers (" + named + ")" +
                   kWithoutWindows);
}

}  // namespace

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // The first argument is the program's own name. It gets an empty option name, which is in
        // neither list, so it is kept whatever it looks like.
        const std::string_view name = i == 0 ? std::string_view() : OptionName(argument);
        // When such an option comes last without its value, the extra step only carries the index
        // past the end, and the loop stops.
        if (Contains(kOptionsWithValue, name)) {
            // "-style fusion" takes the next argument; "-style=fusion" holds it.
            if (argument.find('=') == std::string_view::npos) ++i;
            continue;
        }
        if (Contains(kFlags, name)) continue;
        // From "--" on, everything is kept unread, the "--" included: "kavro -reverse -- -style"
        // becomes "kavro -- -style".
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
                                    const AnsweringDisplays& answering,
                                    const std::vector<std::string>& installedPlatforms) {
    if (PlatformArgumentGiven(arguments)) return Opens({});
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (chosen == nullptr || *chosen == '\0') return OwnChoice(answering);
    // Copied, because later getenv calls may overwrite the text that the pointer refers to.
    const std::string choice = chosen;
    if (ChoiceCanOpen(choice, answering, installedPlatforms)) return Opens({});
    const std::string cannot =
        "QT_QPA_PLATFORM=\"" + choice + "\" names no platform whose windows can open here";
    WindowPlatform own = OwnChoice(answering);
    if (!own.available) {
        // Replaces the message from OwnChoice, so that the user reads first about the setting they
        // made.
        own.problem = cannot + ", and no display answers" + kWithoutWindows;
    } else {
        const bool onWayland = own.arguments.back().starts_with("wayland");
        own.note = cannot + "; they open on " + (onWayland ? "Wayland" : "X11") + " instead.";
    }
    return own;
}

bool ProgramDrawsTitleBars(std::string_view platformName, const AnsweringDisplays& answering) {
    return platformName.starts_with("wayland") && answering.waylandDrawsNoTitleBars &&
           !IsSet("QT_WAYLAND_DECORATION") && !IsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION");
}

}  // namespace kavro
