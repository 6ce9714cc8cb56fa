// Feeds the choice of the windows' platform any arguments and any values of
// the variables it reads (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM and Qt's
// title-bar choices), with any displays answering. It must not crash; Qt's
// options set apart leave the others in their order; the windows are either
// given a platform, or refused with a reason that says how to measure
// without them; the user's platform is replaced only with a note saying so;
// and the environment is left as it was.
//
// Input: 1 byte of flags (bits 0-2: X11 answers, Wayland answers, the
// compositor draws no title bars; bits 3-7: each variable set or not), then
// zero-ended fields: the five variables' values, Qt's platform name, and
// the arguments after the program's name.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qt/window_platform.h"

namespace {

constexpr std::array<const char*, 5> kVariables{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                                "QT_WAYLAND_DECORATION",
                                                "QT_WAYLAND_DISABLE_WINDOWDECORATION"};

const std::vector<std::string> kInstalledPlatforms{"xcb", "wayland", "wayland-egl", "offscreen"};

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Whether `part` is `whole` with some of its elements left out.
bool IsPartOf(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    auto at = whole.begin();
    for (const std::string& kept : part) {
        at = std::find(at, whole.end(), kept);
        if (at == whole.end()) return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    const kavro::AnsweringDisplays answering{.x11 = (flags & 1) != 0,
                                             .wayland = (flags & 2) != 0,
                                             .waylandDrawsNoTitleBars = (flags & 4) != 0};
    std::vector<std::string> fields;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t end = std::min(rest.find('\0', at), rest.size());
        fields.emplace_back(rest.substr(at, end - at));
        at = end + 1;
    }
    fields.resize(std::max(fields.size(), kVariables.size() + 1));

    for (std::size_t i = 0; i < kVariables.size(); ++i) {
        if ((flags >> (3 + i)) & 1) {
            setenv(kVariables[i], fields[i].c_str(), 1);
        } else {
            unsetenv(kVariables[i]);
        }
    }
    std::array<std::optional<std::string>, kVariables.size()> before;
    for (std::size_t i = 0; i < kVariables.size(); ++i) before[i] = Variable(kVariables[i]);

    const std::string& platformName = fields[kVariables.size()];
    std::vector<std::string> arguments{"kavro"};
    arguments.insert(arguments.end(), fields.begin() + kVariables.size() + 1, fields.end());

    const std::vector<std::string> kept = kavro::WithoutToolkitOptions(arguments);
    if (kept.empty() || kept.front() != "kavro" || !IsPartOf(kept, arguments)) __builtin_trap();

    const kavro::WindowPlatform platform =
        kavro::ChooseWindowPlatform(arguments, answering, kInstalledPlatforms);
    if (platform.available != platform.problem.empty()) __builtin_trap();
    if (!platform.available && platform.problem.find("kavro --score") == std::string::npos) {
        __builtin_trap();
    }
    if (!platform.arguments.empty() &&
        (platform.arguments.size() != 2 || platform.arguments[0] != "-platform")) {
        __builtin_trap();
    }
    // The user's platform is only replaced with a word to the user.
    if (before[2] && !before[2]->empty() && !platform.arguments.empty() && platform.note.empty())
        __builtin_trap();
    if (!platform.note.empty() && !platform.available) __builtin_trap();

    const bool drawn = kavro::ProgramDrawsTitleBars(platformName, answering);
    if (drawn && !answering.waylandDrawsNoTitleBars) __builtin_trap();

    for (std::size_t i = 0; i < kVariables.size(); ++i) {
        if (Variable(kVariables[i]) != before[i]) __builtin_trap();
    }
    return 0;
}
