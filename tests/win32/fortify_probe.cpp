// Copies as many bytes of its first argument as its second says into a
// buffer of 16. Built with the flags of the shipped programs, it is the one
// copy whose length the compiler cannot know and whose buffer's size it
// does: the copy _FORTIFY_SOURCE must check, whichever of Debian's mingw-w64
// headers provide it (gcc's libssp, or mingw-w64's own from version 11 on).
// The programs themselves may have no such copy left to show it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    char copy[16] = {};
    const std::size_t length = std::strtoul(argv[2], nullptr, 10);
    // A length over 16 ends the program here: that is what is checked.
    std::memcpy(copy, argv[1], length);  // NOLINT(bugprone-not-null-terminated-result)
    std::puts(copy);
    return 0;
}
