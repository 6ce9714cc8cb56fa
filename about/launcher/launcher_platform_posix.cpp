// POSIX systems have no registry: every key fails to open, so the launcher
// shows its message. The file test and the program start are real, for the
// tests that drive the launcher through an in-memory registry.
#include <spawn.h>

#include <filesystem>

#include "about/launcher/launcher_platform.h"

extern char** environ;

namespace kavro {
namespace {

class PosixPlatform : public LauncherPlatform {
  public:
    long OpenKey(std::uint32_t, const std::string&, std::uint32_t, RegistryKey& key) override {
        key = 0;
        return 2;  // not found
    }

    long QueryValue(RegistryKey, const std::string&, std::uint32_t&, unsigned char*,
                    std::uint32_t&) override {
        return 6;  // invalid handle
    }

    void CloseKey(RegistryKey) override {}

    bool IsOrdinaryFile(const std::string& path) override {
        if (path.empty()) return false;
        const std::filesystem::path file(path);
        if (file.filename().string().starts_with('.')) return false;  // hidden
        std::error_code error;
        return std::filesystem::is_regular_file(file, error);
    }

    void StartProgram(const std::string& path) override {
        // The path itself, with no search and no shell.
        std::string program = path;
        char* argv[] = {program.data(), nullptr};
        pid_t child = 0;
        const int error = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ);
        if (error != 0) throw LaunchError("cannot start " + path);
    }
};

}  // namespace

LauncherPlatform& SystemPlatform() {
    static PosixPlatform platform;
    return platform;
}

}  // namespace kavro
