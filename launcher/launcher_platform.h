// What the System Information launcher needs from the operating system:
// where it looks for the tool, through a registry (registry_lookup.h) or in
// PATH (path_lookup.h), whichever the system has, and a program start.
// Each operating system has its own implementation file, chosen by CMake;
// tests put an in-memory system behind the same interfaces.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "launcher/path_lookup.h"
#include "launcher/registry_lookup.h"

namespace kavro {

// A failure that ends the launch: the launcher turns it into its message.
class LaunchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LauncherPlatform {
  public:
    virtual ~LauncherPlatform() = default;

    // The registry that names the tool, where the system has one; null
    // elsewhere, where the tool is then the desktop's own, looked up by name.
    virtual RegistryLookup* Registry() = 0;
    // The lookup by name in PATH, where the system has no registry; null
    // where it is not used.
    virtual PathLookup* Path() = 0;

    // Starts the program at exactly `path` with `arguments`, in a normal
    // window, without a shell and without waiting for it. Throws LaunchError
    // when it cannot be started.
    virtual void StartProgram(const std::string& path,
                              const std::vector<std::string>& arguments) = 0;
};

// The operating system's own implementation.
LauncherPlatform& SystemPlatform();

}  // namespace kavro
