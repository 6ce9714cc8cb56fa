// How the System Information tool is found on a system that names it in a
// registry (Windows): three registry operations, for reading only, and a
// test of the file a value names. The system's own is in its platform file;
// tests put an in-memory registry behind the same interface.
#pragma once

#include <cstdint>
#include <string>

namespace kavro {

// An open registry key; 0 is no key.
using RegistryKey = std::uintptr_t;

// The only root the launcher reads.
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE_Root = 0x80000002;
// Read access (query value, enumerate subkeys, notify, read control).
inline constexpr std::uint32_t KeyReadRights = 0x20019;

class RegistryLookup {
  public:
    virtual ~RegistryLookup() = default;

    // Opens the key at `path` under `root`. Returns 0 and sets `key` on
    // success, any other number on failure.
    virtual long OpenKey(std::uint32_t root, const std::string& path, std::uint32_t rights,
                         RegistryKey& key) = 0;

    // Reads one value into `buffer`. On entry `size` is the buffer's size in
    // bytes; on success it is the number of bytes written and `type` the
    // value's type. A value larger than the buffer fails. Returns 0 on
    // success.
    virtual long QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                            unsigned char* buffer, std::uint32_t& size) = 0;

    virtual void CloseKey(RegistryKey key) = 0;

    // True when an ordinary file is at `path`: not a folder, not hidden, not
    // a system file. May throw LaunchError for a malformed path.
    virtual bool IsOrdinaryFile(const std::string& path) = 0;
};

}  // namespace kavro
