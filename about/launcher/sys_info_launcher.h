// Starts the operating system's System Information tool, found through the
// registry, or tells the user it is unavailable.
//
// Data flow: StartSysInfo -> GetKeyValue (lookup 1: the tool's full path;
// lookup 2: its folder) -> LauncherPlatform::StartProgram, or, on any
// failure, the one "unavailable" notice. Nothing is ever written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "about/launcher/launcher_platform.h"

namespace kavro {

inline constexpr char SysInfoUnavailableText[] = "System Information Is Unavailable At This Time";
inline constexpr char ApplicationTitle[] = "KAVRO";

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
bool GetKeyValue(LauncherPlatform& platform, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

// Shows the user a message with a title and an OK button, and returns when
// the user has dismissed it.
using MessageShower = std::function<void(const std::string& text, const std::string& title)>;

// Starts the tool without waiting for it, or shows the unavailable message.
void StartSysInfo(LauncherPlatform& platform, const MessageShower& showMessage);

}  // namespace kavro
