// The Windows registry through advapi32, and programs started with
// CreateProcess: the W functions throughout, so that a path outside the
// system's code page is read, tested and started whole.
#include <windows.h>

#include <algorithm>
#include <string>

#include "launcher/launcher_platform.h"
#include "launcher/utf16_text_win32.h"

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

// A kernel object's handle, closed once on every road out.
class OwnedKernelHandle {
  public:
    explicit OwnedKernelHandle(HANDLE handle) : handle_(handle) {}
    OwnedKernelHandle(const OwnedKernelHandle&) = delete;
    OwnedKernelHandle& operator=(const OwnedKernelHandle&) = delete;
    ~OwnedKernelHandle() {
        if (handle_ != nullptr) CloseHandle(handle_);
    }

  private:
    HANDLE handle_;
};

bool IsTextType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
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
        const LONG result =
            RegOpenKeyExW(RootHandle(root), ToUtf16(path).c_str(), 0, rights, &opened);
        key = result == ERROR_SUCCESS ? reinterpret_cast<RegistryKey>(opened) : 0;
        return result;
    }

    long QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                    unsigned char* buffer, std::uint32_t& size) override {
        // Read whole, in UTF-16, then handed on as UTF-8: the caller's buffer
        // limits the value the launcher sees, not the registry's own form.
        const std::wstring valueName = ToUtf16(name);
        DWORD valueType = 0;
        DWORD stored = 0;
        LONG result = RegQueryValueExW(ToHandle(key), valueName.c_str(), nullptr, &valueType,
                                       nullptr, &stored);
        if (result != ERROR_SUCCESS) return result;
        std::wstring data((stored + 1) / sizeof(wchar_t), L'\0');
        result = RegQueryValueExW(ToHandle(key), valueName.c_str(), nullptr, &valueType,
                                  reinterpret_cast<BYTE*>(data.data()), &stored);
        if (result != ERROR_SUCCESS) return result;
        // A text keeps its terminating 0, or its lack of one.
        const std::string bytes =
            IsTextType(valueType) ? ToUtf8(std::wstring_view(data.data(), stored / sizeof(wchar_t)))
                                  : std::string(reinterpret_cast<const char*>(data.data()), stored);
        if (bytes.size() > size) return ERROR_MORE_DATA;
        std::copy(bytes.begin(), bytes.end(), buffer);
        type = valueType;
        size = static_cast<std::uint32_t>(bytes.size());
        return ERROR_SUCCESS;
    }

    void CloseKey(RegistryKey key) override {
        if (key != 0) RegCloseKey(ToHandle(key));
    }

    bool IsOrdinaryFile(const std::string& path) override {
        const DWORD attributes = GetFileAttributesW(ToUtf16(path).c_str());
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
        std::wstring wideCommandLine = ToUtf16(commandLine);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (path.empty() || path.find('"') != std::string::npos ||
            !CreateProcessW(ToUtf16(path).c_str(), wideCommandLine.data(), nullptr, nullptr, FALSE,
                            0, nullptr, nullptr, &startup, &process)) {
            throw LaunchError("cannot start " + path);
        }
        // Not waited for: the handles are only given back.
        const OwnedKernelHandle thread(process.hThread);
        const OwnedKernelHandle started(process.hProcess);
    }
};

}  // namespace

LauncherPlatform& SystemPlatform() {
    static Win32Platform platform;
    return platform;
}

}  // namespace kavro
