// Stands in for the System Information tool in tests: when started, it
// writes "started" into the file named by KAVRO_MARK_FILE.
#include <cstdio>
#include <cstdlib>

int main() {
    const char* mark = std::getenv("KAVRO_MARK_FILE");
    if (mark == nullptr) return 1;
    std::FILE* file = std::fopen(mark, "w");
    if (file == nullptr) return 1;
    std::fputs("started", file);
    std::fclose(file);
    return 0;
}
