// Stands in for the System Information tool in tests: when started, it
// writes into the file named by KAVRO_MARK_FILE the word "started", its own
// path (so a test can tell which copy ran) and its arguments, a line each.
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// In UTF-8, whatever the system's code page.
std::string OwnPath() {
#ifdef _WIN32
    wchar_t wide[4096] = {};
    const int length = static_cast<int>(GetModuleFileNameW(nullptr, wide, 4095));
    char path[4 * 4096] = {};
    WideCharToMultiByte(CP_UTF8, 0, wide, length, path, sizeof(path) - 1, nullptr, nullptr);
#else
    char path[4096] = {};
    if (readlink("/proc/self/exe", path, sizeof(path) - 1) < 0) return {};
#endif
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const char* mark = std::getenv("KAVRO_MARK_FILE");
    if (mark == nullptr) return 1;
    std::FILE* file = std::fopen(mark, "w");
    if (file == nullptr) return 1;
    std::fprintf(file, "started\n%s\n", OwnPath().c_str());
    for (int i = 1; i < argc; ++i) std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return 0;
}
