// Feeds ReadRegistryAnswer the bytes a compositor might send after the
// registry and the sync are asked for: any messages, whole or cut, in any
// pieces. It must not crash or read past the bytes, must never take more
// bytes than there are, and must give the same answer whether the bytes come
// at once or a few at a time, as a socket may hand them over.
//
// Input: 1 byte, the size of the pieces (1 to 256), then the bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qt/wayland_globals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t piece = std::size_t{data[0]} + 1;
    const std::vector<char> all(data + 1, data + size);

    kavro::RegistryAnswer atOnce;
    kavro::ReadRegistryAnswer(all, atOnce);
    if (atOnce.read > all.size()) __builtin_trap();

    kavro::RegistryAnswer inPieces;
    std::vector<char> received;
    received.reserve(all.size());
    for (std::size_t at = 0;
         at < all.size() && inPieces.progress == kavro::RegistryAnswer::Progress::Reading;) {
        const std::size_t next = std::min(all.size(), at + piece);
        received.insert(received.end(), all.begin() + static_cast<std::ptrdiff_t>(at),
                        all.begin() + static_cast<std::ptrdiff_t>(next));
        at = next;
        kavro::ReadRegistryAnswer(received, inPieces);
        if (inPieces.read > received.size()) __builtin_trap();
    }
    if (inPieces.progress != atOnce.progress || inPieces.globals != atOnce.globals ||
        inPieces.read != atOnce.read) {
        __builtin_trap();
    }
    // Each interface named fits the bytes it came in, zero and all.
    std::size_t named = 0;
    for (const auto& global : atOnce.globals) named += global.size() + 1;
    if (named > atOnce.read) __builtin_trap();
    return 0;
}
