// The Windows registry through advapi32, and programs started with
// CreateProcess.
#include <windows.h>

#include <string>

#include "launcher/launcher_platform.h"

namespace kavro {
namespace {

// A registry key travels through the platform interface as an integer.
HKEY ToHandle(RegistryKey key) {
    return reinterpret_cast<HKEY>(key);  // NOLINT(performance-no-int-to-ptr)
}

// The predefined roots are 32-bit values that Windows sign-extends into a
// handle (HKEY_LOCAL_MACHINE is 0x80000002).
HKEY RootHandle(std::uint32_t root) {
    return reinterpret_cast<HKEY>(  // NOLINT(performance-no-int-to-ptr)
        static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

class Win32Platform : public LauncherPlatform, public RegistryLookup {
  public:
    RegistryLookup* Registry() override { return this; }
    PathLookup* Path() override { return nullptr; }

    long OpenKey(std::uint32_t root, const std::string& path, std::uint32_t rights,
                 RegistryKey& key) override {
        HKEY opened = nullptr;
        // This program is 64-bit, so the key is read in the registry's 64-bit
        // view, where a 64-bit Windows registers its own System Information.
        const LONG result = RegOpenKeyExA(RootHandle(root), path.c_str(), 0, rights, &opened);
        key = result == ERROR_SUCCESS ? reinterpret_cast<RegistryKey>(opened) : 0;
        return result;
    }

    long QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                    unsigned char* buffer, std::uint32_t& size) override {
        DWORD valueType = 0;
        DWORD valueSize = size;
        const LONG result =
            RegQueryValueExA(ToHandle(key), name.c_str(), nullptr, &valueType, buffer, &valueSize);
        type = valueType;
        size = valueSize;
        return result;
    }

    void CloseKey(RegistryKey key) override {
        if (key != 0) RegCloseKey(ToHandle(key));
    }

    bool IsOrdinaryFile(const std::string& path) override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return false;
        return (attributes &
                (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
    }

    void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override {
        // The program is named on its own, and the command line quotes it,
        // so a path with blanks is never split into another program's name.
        std::string commandLine = "\"" + path + "\"";
        for (const std::string& argument : arguments) {
            if (argument.find('"') != std::string::npos)
                throw LaunchError("cannot quote " + argument);
            commandLine += " \"" + argument + "\"";
        }
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (path.empty() || path.find('"') != std::string::npos ||
            !CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process)) {
            throw LaunchError("cannot start " + path);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
};

}  // namespace

LauncherPlatform& SystemPlatform() {
    static Win32Platform platform;
    return platform;
}

}  // namespace kavro
