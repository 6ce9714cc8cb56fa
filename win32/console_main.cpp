// kavro-cli.exe: the command line on Windows, a console program beside the
// windowed kavro.exe. It prints UTF-8 ("±" in every rating), so the console
// is switched to UTF-8 for the run and given back its own code page after,
// also when the run is interrupted with Ctrl+C.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "win32/wide_text.h"

namespace {

UINT userCodePage = 0;

void RestoreCodePage() {
    if (userCodePage != 0) SetConsoleOutputCP(userCodePage);
}

BOOL WINAPI OnConsoleEvent(DWORD) {
    RestoreCodePage();
    return FALSE;  // and on to the default handler, which ends the program
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) arguments.push_back(kavro::win32::Narrow(argv[i]));

    userCodePage = GetConsoleOutputCP();
    if (userCodePage != 0) {
        SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
        SetConsoleOutputCP(CP_UTF8);
    }
    const int status = kavro::RunCommandLine(arguments, stdout, stderr, kavro::RunSpeedTest,
                                             kavro::ConsoleProgram);
    std::fflush(stdout);
    RestoreCodePage();
    return status;
}
