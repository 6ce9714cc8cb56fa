// What a Wayland compositor offers, asked before Qt connects: the interfaces
// of its globals, such as "zxdg_decoration_manager_v1" where it draws title
// bars for its clients. Spoken in the protocol's wire format on a socket of
// our own, which needs no Wayland library.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kavro {

// Asks the compositor on the connected `socket` for its registry and reads
// the globals it announces, up to the answer of a sync that follows. Nothing
// when it does not answer whole within `limit`, or reports an error.
std::optional<std::vector<std::string>> AnnouncedGlobals(int socket,
                                                         std::chrono::milliseconds limit);

}  // namespace kavro
