#include "about/launcher/sys_info_launcher.h"

#include <array>
#include <cstring>

namespace kavro {
namespace {

// Closes an open key on every road out of GetKeyValue, the error one included.
class OpenKeyGuard {
  public:
    OpenKeyGuard(LauncherPlatform& platform, RegistryKey key) : platform_(platform), key_(key) {}
    ~OpenKeyGuard() { platform_.CloseKey(key_); }
    OpenKeyGuard(const OpenKeyGuard&) = delete;
    OpenKeyGuard& operator=(const OpenKeyGuard&) = delete;

  private:
    LauncherPlatform& platform_;
    RegistryKey key_;
};

constexpr std::uint32_t StringType = 1;
constexpr std::uint32_t NumberType = 4;

}  // namespace

bool GetKeyValue(LauncherPlatform& platform, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
    RegistryKey key = 0;
    if (platform.OpenKey(KeyRoot, KeyName, KeyReadRights, key) != 0) {
        KeyVal.clear();
        return false;
    }
    const OpenKeyGuard guard(platform, key);

    std::array<unsigned char, ValueBufferSize> buffer{};
    std::uint32_t size = ValueBufferSize;
    std::uint32_t type = 0;
    // A size past the buffer can only come from a faulty registry layer; it
    // is refused rather than trusted.
    if (platform.QueryValue(key, SubKeyRef, type, buffer.data(), size) != 0 ||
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

void StartSysInfo(LauncherPlatform& platform, const MessageShower& showMessage) {
    try {
        std::string LaunchPath;
        if (GetKeyValue(platform, HKEY_LOCAL_MACHINE_Root, SysInfoPathKey, SysInfoPathValue,
                        LaunchPath)) {
            platform.StartProgram(LaunchPath);
            return;
        }
        if (GetKeyValue(platform, HKEY_LOCAL_MACHINE_Root, SysInfoFolderKey, SysInfoFolderValue,
                        LaunchPath) &&
            platform.IsOrdinaryFile(LaunchPath + SysInfoProgramName)) {
            LaunchPath += SysInfoProgramName;
            platform.StartProgram(LaunchPath);
            return;
        }
    } catch (const std::exception&) {
        // Every failure ends in the one message below.
    }
    showMessage(SysInfoUnavailableText, ApplicationTitle);
}

}  // namespace kavro
