// What the System Information launcher needs from the operating system: on
// Windows three registry operations, a file test and a program start; where
// there is no registry, the environment, an executable test and a program
// start with arguments. Each operating system has its own implementation
// file, chosen by CMake; tests put an in-memory system behind the same
// interface.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavro {

// An open registry key; 0 is no key.
using RegistryKey = std::uintptr_t;

// The only root the launcher reads.
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE_Root = 0x80000002;
// Read access (query value, enumerate subkeys, notify, read control).
inline constexpr std::uint32_t KeyReadRights = 0x20019;

// A failure that ends the launch: the launcher turns it into its message.
class LaunchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LauncherPlatform {
  public:
    virtual ~LauncherPlatform() = default;

    // False where the system has no registry: the tool is then the
    // desktop's own, looked up by name.
    virtual bool HasRegistry() = 0;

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

    // True when `path` names an ordinary file this user may run.
    virtual bool IsExecutableFile(const std::string& path) = 0;

    // The value of an environment variable; empty when it is not set.
    virtual std::string Environment(const std::string& name) = 0;

    // Starts the program at exactly `path` with `arguments`, in a normal
    // window, without a shell and without waiting for it. Throws LaunchError
    // when it cannot be started.
    virtual void StartProgram(const std::string& path,
                              const std::vector<std::string>& arguments) = 0;
};

// The operating system's own implementation.
LauncherPlatform& SystemPlatform();

}  // namespace kavro
