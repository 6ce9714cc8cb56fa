// A user at random on the real kavro.exe, from a seed, driven from this
// second program through Win32 alone: clicks anywhere in every window the
// program shows (the mouse, through SendInput), the keys its windows take,
// START (also during a run), INFO and System Info, closes, minimises and
// restores as the window manager's buttons do (WM_SYSCOMMAND), moves, and
// the System Information tool planted in the registry or taken away. A
// program that ends is started again. The same seed makes the same choices
// in the same states.
//
// A failure is a crash (an exit status other than 0), a hang (no answer to
// WM_NULL for 20 seconds, far beyond a run's 3), a shown window of one
// colour for 20 seconds, or two windows of one kind while the program
// answers. Each is printed with the seed and the actions before it; at the
// end one "ok: " or "FAILED: " line per kind of failure, and the figures.
//
// KAVRO_MONKEY_SEED (new each run by default, printed), KAVRO_MONKEY_ACTIONS
// (1000) and KAVRO_MONKEY_MINUTES (0; with both, the monkey goes on until
// both are done).
#include <windows.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "screen_pixels.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto HangPatience = std::chrono::seconds(20);
// Two windows of a kind for this long, while the program answers, are two.
constexpr auto DoubledPatience = std::chrono::seconds(2);
// An answer this late came after a run held the program.
constexpr auto HeldRun = std::chrono::seconds(1);
// How long one action waits for the program's answer before the next: the
// pace of a quick user. A program that is measuring gets a few actions more
// (START among them), then the monkey waits for its answer.
constexpr UINT AnswerMilliseconds = 250;
constexpr int ActionsWhileBusy = 3;

enum class Kind { Main, Statistics, Information, Message };
constexpr std::array<const char*, 4> KindNames{"main", "statistics", "information", "message"};

constexpr std::array<std::pair<const char*, const char*>, 4> FailureNames{{
    {"crash", "crash"},
    {"hang", "hang"},
    {"no paint", "unpainted window"},
    {"second instance", "second window of a kind"},
}};

struct Shown {
    Kind kind;
    HWND window;
};

// A path of the build tree as Windows sees it: Wine maps the Unix root to
// drive Z:.
std::wstring WindowsPath(const char* path) {
    std::wstring wide(path, path + std::strlen(path));
    if (!wide.empty() && wide.front() == L'/') wide = L"Z:" + wide;
    for (wchar_t& c : wide) c = c == L'/' ? L'\\' : c;
    return wide;
}

long long FromEnvironment(const char* name, long long otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoll(value) : otherwise;
}

// A program that crashes ends, with Wine's account of it on standard error,
// instead of waiting behind Wine's crash dialog; as long as it lives.
class CrashDialogOff {
  public:
    static constexpr const wchar_t* Key = L"Software\\Wine\\WineDbg";
    CrashDialogOff() {
        const DWORD off = 0;
        RegSetKeyValueW(HKEY_CURRENT_USER, Key, L"ShowCrashDialog", REG_DWORD, &off, sizeof(off));
    }
    CrashDialogOff(const CrashDialogOff&) = delete;
    CrashDialogOff& operator=(const CrashDialogOff&) = delete;
    ~CrashDialogOff() { RegDeleteKeyValueW(HKEY_CURRENT_USER, Key, L"ShowCrashDialog"); }
};

class Monkey {
  public:
    Monkey(unsigned seed, std::filesystem::path mark)
        : seed_(seed), random_(seed), mark_(std::move(mark)) {}

    int Run(long long actions, double minutes) {
        began_ = Clock::now();
        const CrashDialogOff crashesEnd;
        const auto end = began_ + std::chrono::duration<double, std::ratio<60>>(minutes);
        while (actions_ < actions || Clock::now() < end) {
            if (process_.hProcess == nullptr) {
                StartProgram();
                continue;
            }
            Pace();
            Watch();
            if (process_.hProcess != nullptr) Act();
        }
        StopProgram();
        PlantTool(false);
        return Report();
    }

  private:
    // --- the program ---------------------------------------------------

    void StartProgram() {
        ++starts_;
        std::wstring commandLine = L"\"" + WindowsPath(KAVRO_EXE) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process_)) {
            std::printf("FAILED: kavro.exe could not be started (error %lu)\n", GetLastError());
            std::exit(1);
        }
        unpaintedSince_.clear();
        doubledSince_.clear();
        windowlessSince_.reset();
        Note("program started (process " + std::to_string(process_.dwProcessId) + ")");
        const auto deadline = Clock::now() + 3 * HangPatience;
        while (MainWindow() == nullptr) {
            if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) return Ended();
            if (Clock::now() > deadline) return Fail("hang", "the main window never appeared");
        }
    }

    // The program has ended: a crash unless its status is 0.
    void Ended() {
        DWORD status = 1;
        GetExitCodeProcess(process_.hProcess, &status);
        Forget();
        if (status != 0) {
            char text[64];
            std::snprintf(text, sizeof(text), "exit status 0x%08lx", status);
            Fail("crash", text);
        } else {
            Note("program ended with status 0");
        }
    }

    void Forget() {
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
        process_ = {};
    }

    // Ends the program as its user would: the main window closed.
    void StopProgram() {
        const auto deadline = Clock::now() + HangPatience;
        while (process_.hProcess != nullptr) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) return Ended();
            if (Clock::now() > deadline) return RefusedToEnd();
            // Every window, as its user would close them: the program ends
            // once the message it shows is dismissed, also one hidden with
            // the minimised dialog that owns it.
            for (const Shown& shown : Windows(true)) {
                Note(std::string("close the ") + KindNames[static_cast<int>(shown.kind)] +
                     " window, to end");
                PostMessageW(shown.window, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            WaitForSingleObject(process_.hProcess, 1000);
        }
    }

    // A program that answers but does not end when its windows are closed
    // is no hang: it is noted, with what led to it, and ended.
    void RefusedToEnd() {
        if (!Answers(static_cast<UINT>(std::chrono::milliseconds(HangPatience).count()))) {
            return Fail("hang", "no answer to WM_NULL for 20 s, its windows closed");
        }
        std::printf(
            "NOTE (seed %u): the program answers but did not end when its windows were "
            "closed; the last actions before it:\n",
            seed_);
        for (const std::string& line : recent_) std::printf("    %s\n", line.c_str());
        ++refusalsToEnd_;
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, INFINITE);
        Forget();
    }

    // --- what the screen shows ------------------------------------------

    // The program's windows of the four kinds: the shown ones, or all.
    std::vector<Shown> Windows(bool hiddenToo = false) const {
        struct Search {
            DWORD process;
            bool hiddenToo;
            std::vector<Shown> found;
        } search{process_.dwProcessId, hiddenToo, {}};
        if (process_.hProcess == nullptr) return {};
        EnumWindows(
            [](HWND window, LPARAM searching) -> BOOL {
                auto* search = reinterpret_cast<Search*>(searching);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner != search->process) return TRUE;
                if (!search->hiddenToo && !IsWindowVisible(window)) return TRUE;
                wchar_t name[64]{};
                GetClassNameW(window, name, 64);
                const std::wstring className = name;
                if (className == L"KavroForm1") {
                    search->found.push_back({Kind::Main, window});
                } else if (className == L"KavroForm2") {
                    search->found.push_back({Kind::Statistics, window});
                } else if (className == L"KavroFrmAbout") {
                    search->found.push_back({Kind::Information, window});
                } else if (className == L"#32770") {
                    search->found.push_back({Kind::Message, window});
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND MainWindow() const {
        for (const Shown& shown : Windows()) {
            if (shown.kind == Kind::Main) return shown.window;
        }
        return nullptr;
    }

    // Whether the window's part on the screen shows more than one colour.
    static bool Painted(HWND window) {
        RECT place;
        if (!GetWindowRect(window, &place)) return true;
        RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        RECT visible;
        if (!IntersectRect(&visible, &place, &screen)) return true;
        if (visible.right - visible.left < 4 || visible.bottom - visible.top < 4) return true;
        const HDC dc = GetDC(nullptr);
        const std::vector<COLORREF> pixels = kavro::win32::testing::PixelsOf(dc, visible);
        ReleaseDC(nullptr, dc);
        for (const COLORREF pixel : pixels) {
            if (pixel != pixels.front()) return true;
        }
        return pixels.empty();
    }

    // --- its answers ------------------------------------------------------

    // Whether the program's thread answers within `milliseconds`.
    bool Answers(UINT milliseconds) const {
        const HWND main = MainWindow();
        if (main == nullptr) return true;
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &result) != 0) {
            return true;
        }
        // A window that went, or a program that ended, is no hang.
        return !IsWindow(main) || WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
    }

    // Lets the program answer each action, as a quick user would.
    void Pace() {
        if (Answers(AnswerMilliseconds)) {
            busyActions_ = 0;
            return;
        }
        if (++busyActions_ <= ActionsWhileBusy) return;
        const auto asked = Clock::now();
        if (Answers(static_cast<UINT>(std::chrono::milliseconds(HangPatience).count()))) {
            if (Clock::now() - asked > HeldRun) ++heldRuns_;
            busyActions_ = 0;
            return;
        }
        Fail("hang", "no answer to WM_NULL for 20 s");
    }

    // --- the failures -----------------------------------------------------

    void Note(const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof(stamp), "%7.2f ",
                      std::chrono::duration<double>(Clock::now() - began_).count());
        recent_.push_back(stamp + what);
        if (recent_.size() > 15) recent_.pop_front();
    }

    void Fail(const std::string& kind, const std::string& what) {
        ++failures_[kind];
        std::printf("FAILURE (%s, seed %u): %s\n  the last actions before it:\n", kind.c_str(),
                    seed_, what.c_str());
        for (const std::string& line : recent_) std::printf("    %s\n", line.c_str());
        std::fflush(stdout);
        recent_.clear();
        if (kind != "crash" && process_.hProcess != nullptr) {
            TerminateProcess(process_.hProcess, 99);
            WaitForSingleObject(process_.hProcess, INFINITE);
            Forget();
        }
    }

    // Checks the program after an action: ended, unpainted or doubled.
    void Watch() {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) return Ended();
        const auto now = Clock::now();
        const std::vector<Shown> windows = Windows();
        if (!windows.empty()) {
            windowlessSince_.reset();
        } else if (!windowlessSince_) {
            windowlessSince_ = now;
        } else if (now - *windowlessSince_ > HangPatience) {
            return Fail("hang", "no window for 20 s, and the program has not ended");
        }
        std::map<Kind, int> count;
        std::set<HWND> nowShown;
        for (const Shown& shown : windows) {
            ++count[shown.kind];
            appeared_[shown.kind] += lastSeen_.count(shown.window) == 0 ? 1 : 0;
            nowShown.insert(shown.window);
        }
        lastSeen_ = nowShown;
        if (DeleteFileW(mark_.c_str())) ++toolStarts_;
        for (const auto& [kind, many] : count) {
            if (many < 2) {
                doubledSince_.erase(kind);
                continue;
            }
            const auto since = doubledSince_.emplace(kind, now).first->second;
            if (now - since > DoubledPatience && Answers(AnswerMilliseconds)) {
                doubledSince_.erase(kind);
                return Fail("second instance", std::to_string(many) + " " +
                                                   KindNames[static_cast<int>(kind)] + " windows");
            }
        }
        for (const Shown& shown : windows) {
            if (IsIconic(shown.window) || Painted(shown.window)) {
                unpaintedSince_.erase(shown.window);
                continue;
            }
            const auto since = unpaintedSince_.emplace(shown.window, now).first->second;
            if (now - since > HangPatience) {
                return Fail("no paint", std::string("the ") +
                                            KindNames[static_cast<int>(shown.kind)] +
                                            " window shows one colour for 20 s");
            }
        }
    }

    // --- the actions ------------------------------------------------------

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    double Fraction() { return std::uniform_real_distribution<double>(0, 1)(random_); }

    static void ClickAt(int x, int y) {
        const int width = GetSystemMetrics(SM_CXSCREEN);
        const int height = GetSystemMetrics(SM_CYSCREEN);
        INPUT input[3]{};
        input[0].type = INPUT_MOUSE;
        input[0].mi.dx = MulDiv(x, 65535, width - 1);
        input[0].mi.dy = MulDiv(y, 65535, height - 1);
        input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        input[1].type = INPUT_MOUSE;
        input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        input[2].type = INPUT_MOUSE;
        input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(3, input, sizeof(INPUT));
    }

    static void TypeKeys(const std::vector<WORD>& keys) {
        std::vector<INPUT> input;
        for (const WORD key : keys) {
            INPUT down{};
            down.type = INPUT_KEYBOARD;
            down.ki.wVk = key;
            input.push_back(down);
        }
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            INPUT up{};
            up.type = INPUT_KEYBOARD;
            up.ki.wVk = *key;
            up.ki.dwFlags = KEYEVENTF_KEYUP;
            input.push_back(up);
        }
        SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    }

    // A button pressed as a click on it would: posted, so that the
    // program's handler may hold its thread (a run) or open a message.
    void Press(HWND window, const wchar_t* caption, const std::string& what) {
        Note("press " + what);
        // Only where a user could press it: a window under a message is
        // disabled, and a click posted to it would come through all the same.
        const HWND button = FindWindowExW(window, nullptr, L"Button", caption);
        if (button != nullptr && IsWindowEnabled(window) && IsWindowEnabled(button)) {
            PostMessageW(button, BM_CLICK, 0, 0);
        }
    }

    void PlantTool(bool planted) {
        constexpr const wchar_t* Key = L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
        if (!planted) {
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, Key, L"PATH");
            return;
        }
        const std::wstring path = WindowsPath(MARK_TOOL);
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, Key, L"PATH", REG_SZ, path.c_str(),
                        static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    }

    void Act() {
        const std::vector<Shown> windows = Windows();
        if (windows.empty()) return Note("no window to act on");
        const Shown target =
            windows[static_cast<std::size_t>(Pick(static_cast<int>(windows.size())))];
        const std::string name =
            std::string("the ") + KindNames[static_cast<int>(target.kind)] + " window";
        HWND main = MainWindow();
        if (main == nullptr) main = target.window;
        RECT place{};
        GetWindowRect(target.window, &place);
        static const std::vector<std::pair<const char*, std::vector<WORD>>> Keys{
            {"Tab", {VK_TAB}},
            {"Shift+Tab", {VK_SHIFT, VK_TAB}},
            {"Enter", {VK_RETURN}},
            {"Esc", {VK_ESCAPE}},
            {"Space", {VK_SPACE}},
            {"Alt+S", {VK_MENU, 'S'}},
            {"Up", {VK_UP}},
            {"Down", {VK_DOWN}},
            {"Alt+F4", {VK_MENU, VK_F4}}};
        // The weights of click, key, activate, START, INFO, System Info,
        // close, minimise, restore, move and the tool.
        static const std::vector<int> Weights{30, 24, 8, 5, 4, 4, 4, 4, 5, 8, 4};
        const int choice = std::discrete_distribution<int>(Weights.begin(), Weights.end())(random_);
        switch (choice) {
            case 0: {
                const double fx = Fraction();
                const double fy = Fraction();
                char text[96];
                std::snprintf(text, sizeof(text), "click at %.2f,%.2f of ", fx, fy);
                Note(text + name);
                ClickAt(place.left + static_cast<int>(fx * (place.right - place.left)),
                        place.top + static_cast<int>(fy * (place.bottom - place.top)));
                break;
            }
            case 1: {
                const auto& [keyName, keys] =
                    Keys[static_cast<std::size_t>(Pick(static_cast<int>(Keys.size())))];
                Note(std::string("key ") + keyName);
                TypeKeys(keys);
                break;
            }
            case 2:
                Note("activate " + name);
                SetForegroundWindow(target.window);
                break;
            case 3:
                ++startPresses_;
                Press(main, L"START", "START");
                break;
            case 4:
                Press(main, L"INFO", "INFO");
                break;
            case 5:
                for (const Shown& shown : windows) {
                    if (shown.kind == Kind::Information) {
                        Press(shown.window, L"&System Info...", "System Info");
                    }
                }
                break;
            case 6:
                Note("close " + name + " (window manager)");
                PostMessageW(target.window, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            case 7:
                Note("minimise " + name);
                PostMessageW(target.window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                break;
            case 8:
                Note("restore " + name);
                PostMessageW(target.window, WM_SYSCOMMAND, SC_RESTORE, 0);
                break;
            case 9: {
                const int x = Pick(GetSystemMetrics(SM_CXSCREEN) + 100) - 100;
                const int y = Pick(GetSystemMetrics(SM_CYSCREEN) + 50) - 50;
                Note("move " + name + " to " + std::to_string(x) + "," + std::to_string(y));
                // Asked without waiting: a program that is measuring takes
                // it when its run is over.
                SetWindowPos(target.window, nullptr, x, y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
                break;
            }
            default:
                toolPlanted_ = !toolPlanted_;
                Note(toolPlanted_ ? "plant the System Information tool"
                                  : "remove the System Information tool");
                PlantTool(toolPlanted_);
                break;
        }
        ++actions_;
    }

    int Report() {
        const double seconds = std::chrono::duration<double>(Clock::now() - began_).count();
        std::printf(
            "seed %u: %lld actions in %.0f s; %d program starts, %d START presses, "
            "%d runs that held the program, %d System Information tool starts, "
            "%d refusals to end; "
            "windows that appeared: %d main, %d statistics, %d information, %d message\n",
            seed_, actions_, seconds, starts_, startPresses_, heldRuns_, toolStarts_,
            refusalsToEnd_, appeared_[Kind::Main], appeared_[Kind::Statistics],
            appeared_[Kind::Information], appeared_[Kind::Message]);
        std::printf("seed %u: %d crashes, %d hangs, %d unpainted windows, %d second windows\n",
                    seed_, failures_["crash"], failures_["hang"], failures_["no paint"],
                    failures_["second instance"]);
        int failed = 0;
        for (const auto& [kind, name] : FailureNames) {
            failed += failures_[kind];
            std::printf("%s: no %s in %lld actions (seed %u)\n", failures_[kind] ? "FAILED" : "ok",
                        name, actions_, seed_);
        }
        return failed == 0 ? 0 : 1;
    }

    unsigned seed_;
    std::mt19937 random_;
    Clock::time_point began_;
    PROCESS_INFORMATION process_{};
    std::deque<std::string> recent_;
    std::map<std::string, int> failures_;
    std::map<Kind, Clock::time_point> doubledSince_;
    std::map<HWND, Clock::time_point> unpaintedSince_;
    std::optional<Clock::time_point> windowlessSince_;
    // How often each kind of window appeared, and the windows last seen.
    std::map<Kind, int> appeared_;
    std::set<HWND> lastSeen_;
    std::filesystem::path mark_;
    int toolStarts_ = 0;
    int refusalsToEnd_ = 0;
    long long actions_ = 0;
    int starts_ = 0;
    int startPresses_ = 0;
    int heldRuns_ = 0;
    int busyActions_ = 0;
    bool toolPlanted_ = false;
};

}  // namespace

int main() {
    // The program's windows are read in their own pixels, as a program
    // aware of each monitor's dpi reads them.
    SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const auto seed = static_cast<unsigned>(FromEnvironment(
        "KAVRO_MONKEY_SEED", static_cast<long long>(std::random_device{}() % 1000000000)));
    const long long actions = FromEnvironment("KAVRO_MONKEY_ACTIONS", 1000);
    const char* minutes = std::getenv("KAVRO_MONKEY_MINUTES");
    std::printf("the monkey's seed: %u (KAVRO_MONKEY_SEED=%u repeats its choices)\n", seed, seed);
    std::fflush(stdout);
    // The planted tool writes its mark here, out of the build tree.
    wchar_t temp[MAX_PATH]{};
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path mark = std::filesystem::path(temp) / L"kavro-monkey-mark.txt";
    SetEnvironmentVariableW(L"KAVRO_MARK_FILE", mark.c_str());
    return Monkey(seed, mark).Run(actions, minutes != nullptr ? std::atof(minutes) : 0.0);
}
