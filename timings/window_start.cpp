// Start-up time of a windowed program, as a user waits for it: from
// CreateProcess to the moment its window can be found. kavro.exe, its main
// window's content alone (timings/content_only_window_win32.cpp) and a bare
// Win32 window program take turns, a few rounds in one run, so that all see
// the same machine state.
//
// A start counts only when its window answers: it must take a message
// within 10 seconds, and a window with content must then be visible with its
// controls made. A start that does not count ends the run with status 1,
// and says why.
//   window_start KAVRO_EXE CONTENT_EXE BARE_WINDOW_EXE
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct Program {
    const char* name;
    const wchar_t* path;
    const wchar_t* className;
    // Whether its window shows controls of its own once it answers.
    bool hasContent;
    double best = 1e300;
};

// Whether `window` answers a message, and where it has content, is shown
// with its controls.
const char* WhyNotCounted(HWND window, bool hasContent) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) == 0) {
        return "its window did not answer";
    }
    if (!hasContent) return nullptr;
    if (!IsWindowVisible(window)) return "its window was not shown";
    if (FindWindowExW(window, nullptr, L"Button", nullptr) == nullptr) {
        return "its window had no controls";
    }
    return nullptr;
}

// Milliseconds from CreateProcess until a window of the program's class
// exists; negative, with the reason in `failure`, when the start does not
// count.
double StartMilliseconds(const Program& program, const char*& failure) {
    std::wstring commandLine = std::wstring(L"\"") + program.path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        failure = "it could not be started";
        return -1;
    }
    HWND window = nullptr;
    const auto deadline = start + std::chrono::seconds(60);
    while ((window = FindWindowW(program.className, nullptr)) == nullptr &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    failure = window == nullptr ? "no window appeared" : WhyNotCounted(window, program.hasContent);
    if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return failure == nullptr ? elapsed.count() : -1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("usage: window_start KAVRO_EXE CONTENT_EXE BARE_WINDOW_EXE\n", stderr);
        return 2;
    }
    Program programs[] = {
        {"kavro.exe", argv[1], L"KavroForm1", true},
        {"content alone", argv[2], L"KavroForm1", true},
        {"bare window", argv[3], L"KavroBareWindow", false},
    };
    Program& kavro = programs[0];
    Program& content = programs[1];
    Program& bare = programs[2];
    constexpr int Rounds = 3;
    for (int round = 1; round <= Rounds; ++round) {
        std::printf("round %d:", round);
        for (Program& program : programs) {
            const char* failure = nullptr;
            const double milliseconds = StartMilliseconds(program, failure);
            if (failure != nullptr) {
                std::fprintf(stderr, "\n%s does not count: %s\n", program.name, failure);
                return 1;
            }
            std::printf(" %s %.0f ms%s", program.name, milliseconds,
                        &program == &bare ? "\n" : ",");
            if (milliseconds < program.best) program.best = milliseconds;
        }
    }
    std::printf("best: kavro.exe %.0f ms, content alone %.0f ms, bare window %.0f ms\n", kavro.best,
                content.best, bare.best);
    std::printf("ratios: kavro.exe / bare %.2f, kavro.exe / content %.2f\n", kavro.best / bare.best,
                kavro.best / content.best);
    return 0;
}
