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

std::string OwnPath() {
    char path[4096] = {};
#ifdef _WIN32
    GetModuleFileNameA(nullptr, path, sizeof(path) - 1);
#else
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
