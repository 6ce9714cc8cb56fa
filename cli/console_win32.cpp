// A GUI program on Windows starts with no console. Started from one, it
// writes there; started with its output redirected, it keeps the redirection.
#include <windows.h>

#include <cstdio>

#include "cli/console.h"

namespace kavro {
namespace {

bool IsConnected(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void AttachToParentConsole() {
    const bool outConnected = IsConnected(STD_OUTPUT_HANDLE);
    const bool errConnected = IsConnected(STD_ERROR_HANDLE);
    if (outConnected && errConnected) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    // The text written is UTF-8 whatever the console's code page was.
    SetConsoleOutputCP(CP_UTF8);
    if (!outConnected && std::freopen("CONOUT$", "w", stdout) == nullptr) return;
    if (!errConnected && std::freopen("CONOUT$", "w", stderr) == nullptr) return;
}

}  // namespace kavro
