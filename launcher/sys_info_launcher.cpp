#include "launcher/sys_info_launcher.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace kavro {
namespace {

// Closes an open key on every road out of GetKeyValue, the error one included.
class OpenKeyGuard {
  public:
    OpenKeyGuard(RegistryLookup& registry, RegistryKey key) : registry_(registry), key_(key) {}
    ~OpenKeyGuard() { registry_.CloseKey(key_); }
    OpenKeyGuard(const OpenKeyGuard&) = delete;
    OpenKeyGuard& operator=(const OpenKeyGuard&) = delete;

  private:
    RegistryLookup& registry_;
    RegistryKey key_;
};

constexpr std::uint32_t StringType = 1;
constexpr std::uint32_t NumberType = 4;

// The parts between separators; a trailing separator ends the last part
// and adds no empty one.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string Lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Starts a path read from the registry, if it is a full one.
void StartRegistryPath(LauncherPlatform& platform, const std::string& path) {
    if (!IsAbsoluteWindowsPath(path)) throw LaunchError("not a full path: " + path);
    platform.StartProgram(path, {});
}

// The registry's two lookups, in order. False when neither names the tool.
bool StartFromRegistry(RegistryLookup& registry, LauncherPlatform& platform) {
    std::string LaunchPath;
    if (GetKeyValue(registry, HKEY_LOCAL_MACHINE_Root, SysInfoPathKey, SysInfoPathValue,
                    LaunchPath)) {
        StartRegistryPath(platform, LaunchPath);
        return true;
    }
    if (GetKeyValue(registry, HKEY_LOCAL_MACHINE_Root, SysInfoFolderKey, SysInfoFolderValue,
                    LaunchPath) &&
        IsAbsoluteWindowsPath(LaunchPath + SysInfoProgramName) &&
        registry.IsOrdinaryFile(LaunchPath + SysInfoProgramName)) {
        LaunchPath += SysInfoProgramName;
        StartRegistryPath(platform, LaunchPath);
        return true;
    }
    return false;
}

// The first of the desktop's tools that is installed and can show its
// window on this session. False, with the reason, when none is.
bool StartDesktopTool(PathLookup& lookup, LauncherPlatform& platform, std::string& reason) {
    const std::string searchPath = lookup.Environment("PATH");
    // A session without an X display (Wayland alone) cannot show an X11-only
    // tool's window: started, it would work unseen.
    const bool x11Session = !lookup.Environment("DISPLAY").empty();
    std::string names;
    std::string x11Only;
    for (const DesktopTool& tool : DesktopSysInfoTools(lookup.Environment("XDG_CURRENT_DESKTOP"))) {
        std::string& list = tool.needsX11 && !x11Session ? x11Only : names;
        list += list.empty() ? "" : ", ";
        list += tool.name;
        if (tool.needsX11 && !x11Session) continue;
        const std::string program = FindInPath(lookup, tool.name, searchPath);
        if (program.empty()) continue;
        platform.StartProgram(program, tool.arguments);
        return true;
    }
    reason = "none of " + names + " is installed";
    if (!x11Only.empty()) reason += ", and " + x11Only + " needs an X display (DISPLAY is not set)";
    return false;
}

// Through the registry where the system has one, else the desktop's tool.
// False, with the reason, when none was started.
bool StartTool(LauncherPlatform& platform, std::string& reason) {
    if (RegistryLookup* registry = platform.Registry()) {
        reason = "the registry names no System Information tool";
        return StartFromRegistry(*registry, platform);
    }
    if (PathLookup* lookup = platform.Path()) return StartDesktopTool(*lookup, platform, reason);
    reason = "the system has no way to look for the tool";
    return false;
}

}  // namespace

bool IsAbsoluteWindowsPath(const std::string& path) {
    // Windows takes either slash as a separator.
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    const auto driveLetter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    if (path.size() < 3) return false;
    const bool drive = driveLetter(path[0]) && path[1] == ':' && separator(path[2]);
    const bool unc = separator(path[0]) && separator(path[1]) && !separator(path[2]);
    return drive || unc;
}

std::vector<DesktopTool> DesktopSysInfoTools(const std::string& currentDesktops) {
    std::vector<DesktopTool> tools;
    for (const std::string& desktop : Split(currentDesktops, ':')) {
        const std::string name = Lowercase(desktop);
        DesktopTool own;
        if (name == "kde") {
            own = {"kinfocenter", {}};
        } else if (name == "gnome") {
            // The About page of GNOME's Settings.
            own = {"gnome-control-center", {"info-overview"}};
        } else {
            continue;
        }
        if (std::find(tools.begin(), tools.end(), own) == tools.end()) tools.push_back(own);
    }
    tools.push_back({"hardinfo2", {}});
    // GTK 2: draws on X11 only.
    tools.push_back({"hardinfo", {}, true});
    return tools;
}

std::string FindInPath(PathLookup& lookup, const std::string& name, const std::string& searchPath) {
    for (const std::string& folder : Split(searchPath, ':')) {
        if (folder.empty() || folder.front() != '/') continue;
        std::string candidate = folder;
        if (candidate.back() != '/') candidate += '/';
        candidate += name;
        if (lookup.IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

bool GetKeyValue(RegistryLookup& registry, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
    RegistryKey key = 0;
    if (registry.OpenKey(KeyRoot, KeyName, KeyReadRights, key) != 0) {
        KeyVal.clear();
        return false;
    }
    const OpenKeyGuard guard(registry, key);

    std::array<unsigned char, ValueBufferSize> buffer{};
    std::uint32_t size = ValueBufferSize;
    std::uint32_t type = 0;
    // A size past the buffer can only come from a faulty registry layer; it
    // is refused rather than trusted.
    if (registry.QueryValue(key, SubKeyRef, type, buffer.data(), size) != 0 ||
        size > ValueBufferSize) {
        KeyVal.clear();
        return false;
    }
    if (size == 0) throw LaunchError("registry value '" + SubKeyRef + "' is empty");

    // A string may be stored with or without its terminating 0.
    const std::size_t length = buffer[size - 1] == 0 ? size - 1 : size;
    if (type == StringType) {
        KeyVal.assign(reinterpret_cast<const char*>(buffer.data()), length);
    } else if (type == NumberType) {
        // The buffer is zeroed beyond what was written, so a short value
        // still reads as a whole number.
        std::uint32_t number = 0;
        for (int byte = 3; byte >= 0; --byte) number = (number << 8) | buffer[byte];
        KeyVal = std::to_string(number);
    }
    return true;
}

bool StartSysInfo(LauncherPlatform& platform) {
    // Every failure ends in the window's one message; whoever debugs finds
    // the reason on standard error.
    std::string reason;
    try {
        if (StartTool(platform, reason)) return true;
    } catch (const std::exception& error) {
        reason = error.what();
    }
    std::fprintf(stderr, "kavro: System Info: %s\n", reason.c_str());
    return false;
}

}  // namespace kavro
