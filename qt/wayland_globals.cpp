// Each message is its sender's object id, then its size in bytes (header
// included) in the upper 16 bits of a word whose lower 16 hold the opcode,
// then its arguments: words in the host's byte order, and strings as their
// length (with the terminating zero) followed by the bytes, padded to a word.
#include "qt/wayland_globals.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace kavro {
namespace {

constexpr std::uint32_t kDisplay = 1;   // wl_display, which every client has
constexpr std::uint32_t kRegistry = 2;  // the ids this client gives out
constexpr std::uint32_t kSyncDone = 3;  // the sync's wl_callback

constexpr std::uint32_t kSyncRequest = 0;         // wl_display.sync
constexpr std::uint32_t kGetRegistryRequest = 1;  // wl_display.get_registry
constexpr std::uint32_t kErrorEvent = 0;          // wl_display.error
constexpr std::uint32_t kGlobalEvent = 0;         // wl_registry.global
constexpr std::uint32_t kDoneEvent = 0;           // wl_callback.done

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kWord = 4;

std::uint32_t WordAt(const std::vector<char>& bytes, std::size_t offset) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof(word));
    return word;
}

bool SendRequests(int socket) {
    constexpr std::uint32_t kRequestSize = 12;
    const std::array<std::uint32_t, 6> requests{
        kDisplay, (kRequestSize << 16) | kGetRegistryRequest, kRegistry,
        kDisplay, (kRequestSize << 16) | kSyncRequest,        kSyncDone};
    return ::send(socket, requests.data(), sizeof(requests), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(sizeof(requests));
}

// The interface named by a wl_registry.global event's arguments (name,
// interface, version); nothing where the string does not fit its message.
std::optional<std::string> GlobalInterface(const std::vector<char>& bytes, std::size_t begin,
                                           std::size_t end) {
    if (end - begin < 3 * kWord) return std::nullopt;
    const std::size_t length = WordAt(bytes, begin + kWord);
    const std::size_t text = begin + 2 * kWord;
    const std::size_t padded = (length + kWord - 1) / kWord * kWord;
    if (length == 0 || padded + kWord > end - text || bytes[text + length - 1] != '\0') {
        return std::nullopt;
    }
    return std::string(bytes.data() + text, length - 1);
}

}  // namespace

void ReadRegistryAnswer(const std::vector<char>& bytes, RegistryAnswer& answer) {
    while (answer.progress == RegistryAnswer::Progress::Reading &&
           bytes.size() - answer.read >= kHeaderSize) {
        const std::uint32_t sender = WordAt(bytes, answer.read);
        const std::uint32_t sizeAndOpcode = WordAt(bytes, answer.read + kWord);
        const std::size_t size = sizeAndOpcode >> 16;
        const std::uint32_t opcode = sizeAndOpcode & 0xffff;
        if (size < kHeaderSize || size % kWord != 0) {
            answer.progress = RegistryAnswer::Progress::Refused;
            return;
        }
        if (bytes.size() - answer.read < size) return;
        const std::size_t arguments = answer.read + kHeaderSize;
        answer.read += size;
        if (sender == kDisplay && opcode == kErrorEvent) {
            answer.progress = RegistryAnswer::Progress::Refused;
        } else if (sender == kSyncDone && opcode == kDoneEvent) {
            answer.progress = RegistryAnswer::Progress::Done;
        } else if (sender == kRegistry && opcode == kGlobalEvent) {
            std::optional<std::string> interface = GlobalInterface(bytes, arguments, answer.read);
            if (!interface) {
                answer.progress = RegistryAnswer::Progress::Refused;
            } else {
                answer.globals.push_back(std::move(*interface));
            }
        }
    }
}

std::optional<std::vector<std::string>> AnnouncedGlobals(int socket,
                                                         std::chrono::milliseconds limit) {
    if (!SendRequests(socket)) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    RegistryAnswer answer;
    std::vector<char> bytes;
    while (true) {
        ReadRegistryAnswer(bytes, answer);
        if (answer.progress == RegistryAnswer::Progress::Done) return std::move(answer.globals);
        if (answer.progress == RegistryAnswer::Progress::Refused) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{socket, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        std::array<char, 4096> chunk{};
        const ssize_t received = ::recv(socket, chunk.data(), chunk.size(), 0);
        if (received <= 0) return std::nullopt;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + received);
    }
}

}  // namespace kavro
