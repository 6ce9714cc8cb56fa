// How the System Information tool is found on a system without a registry
// (Linux): the desktop's own tool, looked up by name in PATH. What that
// needs of the system: its environment and a test of an executable file.
// The system's own is in its platform file; tests put an in-memory one
// behind the same interface.
#pragma once

#include <string>

namespace kavro {

class PathLookup {
  public:
    virtual ~PathLookup() = default;

    // The value of an environment variable; empty when it is not set.
    virtual std::string Environment(const std::string& name) = 0;

    // True when `path` names an ordinary file this user may run.
    virtual bool IsExecutableFile(const std::string& path) = 0;
};

}  // namespace kavro
