// What a Wayland compositor offers, asked before Qt connects: the interfaces
// of its globals, such as "zxdg_decoration_manager_v1" where it draws title
// bars for its clients. Spoken in the protocol's wire format on a socket of
// our own, which needs no Wayland library.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kavro {

// What the compositor's messages have said so far, read as they arrive.
struct RegistryAnswer {
    enum class Progress { Reading, Done, Refused };
    Progress progress = Progress::Reading;
    std::vector<std::string> globals;  // the interfaces announced so far
    std::size_t read = 0;              // bytes of whole messages already taken
};

// Takes every whole message in `bytes` past `answer.read`: the globals
// announced, up to the sync's answer (Done). Refused where the compositor
// reports an error or sends a message that is not well formed; Reading
// where a message is not yet whole. Bytes may arrive in any pieces: read
// again with more, the answer is the same as if they had come at once.
void ReadRegistryAnswer(const std::vector<char>& bytes, RegistryAnswer& answer);

// Asks the compositor on the connected `socket` for its registry and reads
// the globals it announces, up to the answer of a sync that follows. Nothing
// when it does not answer whole within `limit`, or reports an error.
std::optional<std::vector<std::string>> AnnouncedGlobals(int socket,
                                                         std::chrono::milliseconds limit);

}  // namespace kavro
