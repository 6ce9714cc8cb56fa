// Feeds GetKeyValue arbitrary registry values through the in-memory
// registry: any type, any length, any bytes. GetKeyValue must not crash or
// read past its buffer, KeyVal may never be longer than the bytes stored,
// a failure must leave KeyVal empty, and every key opened must be closed.
//
// Input: 4 bytes of value type (little-endian), then the value's bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "in_memory_platform.h"
#include "launcher/sys_info_launcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::uint32_t type = 0;
    std::memcpy(&type, data, sizeof(type));
    const std::string bytes(reinterpret_cast<const char*>(data + 4), size - 4);

    kavro::testing::InMemoryPlatform platform;
    platform.registry[kavro::SysInfoPathKey][kavro::SysInfoPathValue] = {type, bytes};

    std::string KeyVal = "unchanged";
    try {
        const bool found =
            kavro::GetKeyValue(platform, kavro::HKEY_LOCAL_MACHINE_Root, kavro::SysInfoPathKey,
                               kavro::SysInfoPathValue, KeyVal);
        if (found && type == 1 && KeyVal.size() > bytes.size()) __builtin_trap();
        if (found && type == 1 && bytes.compare(0, KeyVal.size(), KeyVal) != 0) __builtin_trap();
        if (found && type != 1 && type != 4 && KeyVal != "unchanged") __builtin_trap();
        if (!found && !KeyVal.empty()) __builtin_trap();
        if (found != (bytes.size() <= kavro::ValueBufferSize)) __builtin_trap();
    } catch (const kavro::LaunchError&) {
        // Only a zero-length value raises; the launcher turns it into its message.
        if (!bytes.empty()) __builtin_trap();
    }
    if (platform.openHandles != 0) __builtin_trap();
    return 0;
}
