// kavro-cli.exe: the command line on Windows, a console program beside the
// windowed kavro.exe. Its texts are UTF-8 ("±" in every rating). A console
// gets them as UTF-16 through WriteConsoleW, which every console shows
// whatever its code page; a pipe or a file gets the UTF-8 bytes. The code
// page of the console, which the user's shell shares, is never changed.
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "win32/wide_text.h"

namespace {

// The console behind `stream`, or null where it leads elsewhere.
HANDLE ConsoleOf(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
    return handle;
}

bool WriteText(std::FILE* stream, std::string_view text) {
    const HANDLE console = ConsoleOf(stream);
    if (console == nullptr) return kavro::WriteBytes(stream, text);
    // Whatever the stream still holds goes first.
    std::fflush(stream);
    const std::wstring wide = kavro::win32::Widen(text);
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) ||
        written != wide.size()) {
        errno = EIO;
        return false;
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) arguments.push_back(kavro::win32::Narrow(argv[i]));
    return kavro::RunCommandLine(arguments, stdout, stderr, kavro::RunSpeedTest,
                                 kavro::ConsoleProgram, WriteText);
}
