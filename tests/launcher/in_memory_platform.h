// An in-memory registry, file system, environment and program starter
// behind the launcher's platform interfaces. It records what the launcher asked for, so
// tests can check which keys were read and what was started.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "launcher/launcher_platform.h"

namespace kavro::testing {

struct RegistryValue {
    std::uint32_t type = 1;
    std::string bytes;  // exactly as stored, terminating 0 included if any
};

// A string value as Windows usually stores it, with its terminating 0.
inline RegistryValue StringValue(const std::string& text) { return {1, text + '\0'}; }

class InMemoryPlatform : public LauncherPlatform, public RegistryLookup, public PathLookup {
  public:
    // key path -> value name -> value
    std::map<std::string, std::map<std::string, RegistryValue>> registry;
    bool hasRegistry = true;
    std::set<std::string> files;
    std::set<std::string> executables;
    std::map<std::string, std::string> environment;
    std::set<std::string> startablePrograms;

    std::vector<std::string> openedKeys;
    std::vector<std::uint32_t> requestedRights;
    std::vector<std::string> startedPrograms;
    std::vector<std::vector<std::string>> startedArguments;
    int openHandles = 0;

    RegistryLookup* Registry() override { return hasRegistry ? this : nullptr; }
    PathLookup* Path() override { return this; }
    long OpenKey(std::uint32_t root, const std::string& path, std::uint32_t rights,
                 RegistryKey& key) override;
    long QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                    unsigned char* buffer, std::uint32_t& size) override;
    void CloseKey(RegistryKey key) override;
    bool IsOrdinaryFile(const std::string& path) override;
    bool IsExecutableFile(const std::string& path) override;
    std::string Environment(const std::string& name) override;
    void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override;

  private:
    std::map<RegistryKey, std::string> handles_;
    RegistryKey nextHandle_ = 100;
};

}  // namespace kavro::testing
