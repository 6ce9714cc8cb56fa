// Start-up time of a windowed program, as a user waits for it: from
// CreateProcess to the moment its window can be found. kavro.exe and a bare
// Win32 window program take turns, a few rounds in one run, so that both
// see the same machine state.
//   window_start KAVRO_EXE BARE_WINDOW_EXE
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Milliseconds from CreateProcess until a window of `className` exists;
// negative when it never appears.
double StartMilliseconds(const wchar_t* program, const wchar_t* className) {
    std::wstring commandLine = std::wstring(L"\"") + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return -1;
    }
    HWND window = nullptr;
    const auto deadline = start + std::chrono::seconds(60);
    while ((window = FindWindowW(className, nullptr)) == nullptr &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return window != nullptr ? elapsed.count() : -1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: window_start KAVRO_EXE BARE_WINDOW_EXE\n", stderr);
        return 2;
    }
    constexpr int Rounds = 3;
    double bestKavro = 1e300;
    double bestBare = 1e300;
    for (int round = 1; round <= Rounds; ++round) {
        const double kavro = StartMilliseconds(argv[1], L"KavroForm1");
        const double bare = StartMilliseconds(argv[2], L"KavroBareWindow");
        if (kavro < 0 || bare < 0) {
            std::fputs("a window did not appear\n", stderr);
            return 1;
        }
        std::printf("round %d: kavro.exe %.0f ms, bare window %.0f ms\n", round, kavro, bare);
        if (kavro < bestKavro) bestKavro = kavro;
        if (bare < bestBare) bestBare = bare;
    }
    std::printf("best: kavro.exe %.0f ms, bare window %.0f ms, ratio %.2f\n", bestKavro, bestBare,
                bestKavro / bestBare);
    return 0;
}
