// Starts the operating system's System Information tool, or says why it
// cannot.
//
// Data flow, with a registry (Windows): StartSysInfo -> GetKeyValue (lookup
// 1: the tool's full path; lookup 2: its folder) -> a full path only ->
// LauncherPlatform::StartProgram. Without one (Linux): StartSysInfo ->
// DesktopSysInfoTools (XDG_CURRENT_DESKTOP) -> FindInPath (PATH, through
// PathLookup) -> StartProgram. On any failure, the reason on standard error, and false:
// the window then shows its one message. Nothing is ever written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "launcher/launcher_platform.h"

namespace kavro {

// Where the tool is found, in the order tried.
inline constexpr char SysInfoPathKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr char SysInfoPathValue[] = "PATH";
inline constexpr char SysInfoFolderKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr char SysInfoFolderValue[] = "MSINFO";
inline constexpr char SysInfoProgramName[] = "\\MSINFO32.EXE";

// Size of the buffer a value is read into, in bytes.
inline constexpr std::uint32_t ValueBufferSize = 1024;

// Reads the value `SubKeyRef` of the key `KeyName` under `KeyRoot` into
// `KeyVal`: a string (type 1) as its text, a 32-bit number (type 4) as its
// decimal text; any other type leaves `KeyVal` as it was. Returns false,
// with `KeyVal` emptied, when the key or value cannot be read. Throws
// LaunchError for a value of zero length.
bool GetKeyValue(RegistryLookup& registry, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

// True for a full Windows path: a drive letter, a colon and a separator, or
// a UNC path (two separators and a server's name); either slash separates.
// Nothing else is started from the registry: a relative path would start
// whatever program the current folder or drive offers.
bool IsAbsoluteWindowsPath(const std::string& path);

// A desktop's own system information program, by name, with its arguments.
struct DesktopTool {
    std::string name;
    std::vector<std::string> arguments;
    bool needsX11 = false;  // shows its window only on an X display
    bool operator==(const DesktopTool&) const = default;
};

// The programs to try where there is no registry, in order: the desktop's
// own for each desktop named in `currentDesktops` (XDG_CURRENT_DESKTOP, a
// colon-separated list), then the general hardinfo2 and hardinfo. Where
// DISPLAY is not set, the X11-only ones are passed over.
std::vector<DesktopTool> DesktopSysInfoTools(const std::string& currentDesktops);

// The first absolute entry of `searchPath` (PATH, colon-separated) that holds
// an executable `name`, joined with it; empty when none does. Relative and
// empty entries are skipped: they name the current folder.
std::string FindInPath(PathLookup& lookup, const std::string& name, const std::string& searchPath);

// Starts the tool without waiting for it: through the registry where the
// platform has one, else the desktop's tool. False, with the reason on
// standard error, where none could be started.
[[nodiscard]] bool StartSysInfo(LauncherPlatform& platform);

}  // namespace kavro
