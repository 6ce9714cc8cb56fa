// The compositor's globals, asked on its socket: a scripted compositor on
// the other end of a socket pair answers with whole, broken or no messages.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "qt/wayland_globals.h"

namespace {

using Globals = std::optional<std::vector<std::string>>;

// What the compositor sends: messages in the protocol's wire format.
class Script {
  public:
    // Appends the registry's global event. The string goes out as its length with the terminating
    // zero counted, then its bytes padded to whole words: "wl_shm" is sent as length 7 followed by
    // two words, which with name and version makes five arguments.
    Script& Global(std::uint32_t name, const std::string& interface) {
        std::vector<std::uint32_t> arguments{name,
                                             static_cast<std::uint32_t>(interface.size() + 1)};
        // Adding 3 before dividing rounds up to whole words, and the zero fill supplies the
        // padding: 14 bytes of "wl_compositor" take (14 + 3) / 4 = 4 words.
        std::vector<std::uint32_t> text((interface.size() + 1 + 3) / 4, 0);
        std::memcpy(text.data(), interface.c_str(), interface.size() + 1);
        arguments.insert(arguments.end(), text.begin(), text.end());
        arguments.push_back(1);  // version
        return Message(kRegistry, 0, arguments);
    }
    Script& Done() { return Message(kCallback, 0, {0}); }
    Script& Error() { return Message(kDisplay, 0, {1, 0, 1, 0}); }
    Script& DeleteId() { return Message(kDisplay, 1, {4}); }
    // The other builders except Raw end here, so the size in the header matches the arguments.
    // Returning the script lets calls be chained in the order the messages are sent.
    Script& Message(std::uint32_t sender, std::uint32_t opcode,
                    const std::vector<std::uint32_t>& arguments) {
        words_.push_back(sender);
        // Upper half: the message's size in bytes, its 8-byte header included; lower half: the
        // opcode. One argument gives 12 << 16.
        words_.push_back(static_cast<std::uint32_t>((8 + 4 * arguments.size()) << 16) | opcode);
        words_.insert(words_.end(), arguments.begin(), arguments.end());
        return *this;
    }
    // Appends words with no computed header, for sizes that Message cannot produce.
    Script& Raw(const std::vector<std::uint32_t>& words) {
        words_.insert(words_.end(), words.begin(), words.end());
        return *this;
    }
    const std::vector<std::uint32_t>& Words() const { return words_; }

    // The display is object 1 in the protocol; 2 and 3 are the ids the requests must give to the
    // registry and the sync callback, as the test checks.
    static constexpr std::uint32_t kDisplay = 1, kRegistry = 2, kCallback = 3;

  private:
    std::vector<std::uint32_t> words_;
};

struct Case {
    const char* name;
    Script script;
    bool closeAfter;  // the compositor hangs up after its script
    // No value means the answer was unusable; an empty list means a complete answer that announced
    // nothing.
    Globals expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// object's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AnnouncedGlobals : public testing::TestWithParam<Case> {};

TEST_P(AnnouncedGlobals, AreReadUpToTheSyncAndNothingWhenTheAnswerIsBroken) {
    std::array<int, 2> ends{};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()), 0);
    const auto& words = GetParam().script.Words();
    const auto size = static_cast<ssize_t>(words.size() * sizeof(std::uint32_t));
    // The whole script waits in the socket's buffer before the call under test, so no second
    // thread has to play the compositor. For the empty script, size and result are both 0.
    ASSERT_EQ(write(ends[1], words.data(), static_cast<std::size_t>(size)), size);
    if (GetParam().closeAfter) close(ends[1]);

    using namespace std::chrono_literals;
    EXPECT_EQ(kavro::AnnouncedGlobals(ends[0], 50ms), GetParam().expected);

    // Only an end still open can be read for the requests; in the hang-up case it was closed
    // before the call.
    if (!GetParam().closeAfter) {
        // The registry asked for, then the sync: ids 2 and 3.
        std::array<std::uint32_t, 6> requests{};
        ASSERT_EQ(read(ends[1], requests.data(), sizeof(requests)),
                  static_cast<ssize_t>(sizeof(requests)));
        // Two messages of 12 bytes, an 8-byte header and one new id, both sent to object 1: opcode
        // 1 asks for the registry, opcode 0 for the sync.
        EXPECT_EQ(requests, (std::array<std::uint32_t, 6>{1, (12 << 16) | 1, 2, 1, 12 << 16, 3}));
        close(ends[1]);
    }
    close(ends[0]);
}

// A global whose string is really 4 bytes, zero included, but claims `length`. With 20 it would
// run over the 8 bytes left in its message and the 12 of the Done behind it, so a check against
// the received bytes alone would miss it. The sync does arrive, so a missing one cannot explain
// the empty result.
Script Broken(std::uint32_t length) {
    Script script;
    script.Message(Script::kRegistry, 0, {1, length, 0x00637778 /* "xwc" */, 1});
    return script.Done();
}

// In the Error and HungUpBeforeTheSync cases a valid global comes first and must still be dropped.
// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Compositors, AnnouncedGlobals,
    testing::Values(
        Case{"DrawsTitleBars",
             Script().Global(1, "wl_compositor").Global(7, "zxdg_decoration_manager_v1").Done(),
             false, std::vector<std::string>{"wl_compositor", "zxdg_decoration_manager_v1"}},
        Case{"OtherMessagesPassedOver",
             Script().DeleteId().Global(1, "xdg_wm_base").Message(9, 0, {}).Done(), false,
             std::vector<std::string>{"xdg_wm_base"}},
        Case{"NoGlobals", Script().Done(), false, std::vector<std::string>{}},
        Case{"Error", Script().Global(1, "wl_shm").Error(), false, std::nullopt},
        // The interface's length runs past its message, or leaves no room
        // for the version; a string without its terminating zero.
        Case{"StringPastItsMessage", Broken(20), false, std::nullopt},
        Case{"StringWithoutZero", Broken(3), false, std::nullopt},
        Case{"EmptyString", Broken(0), false, std::nullopt},
        Case{"SizeBelowAHeader", Script().Raw({2, 4 << 16}).Done(), false, std::nullopt},
        Case{"SizeNotInWords", Script().Raw({2, 10 << 16, 0}).Done(), false, std::nullopt},
        Case{"Silent", Script(), false, std::nullopt},
        Case{"HungUpBeforeTheSync", Script().Global(1, "wl_seat"), true, std::nullopt}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A socket hands the answer over in pieces of any size, even inside a word
// or a message; each piece is read as it comes.
TEST(RegistryAnswer, IsTheSameWhateverPiecesTheBytesComeIn) {
    using Progress = kavro::RegistryAnswer::Progress;
    const struct {
        const char* name;
        Script script;
        // The globals read so far stay in the answer even when it is refused or unfinished;
        // AnnouncedGlobals gives no list in those cases.
        Progress progress;
        std::vector<std::string> globals;
    } cases[] = {
        {"Done",
         Script().Global(1, "wl_compositor").Global(7, "zxdg_decoration_manager_v1").Done(),
         Progress::Done,
         {"wl_compositor", "zxdg_decoration_manager_v1"}},
        {"Error", Script().Global(1, "wl_shm").Error(), Progress::Refused, {"wl_shm"}},
        {"NoSyncYet", Script().Global(1, "wl_seat"), Progress::Reading, {"wl_seat"}},
    };
    for (const auto& c : cases) {
        const auto& words = c.script.Words();
        std::vector<char> all(words.size() * sizeof(std::uint32_t));
        std::memcpy(all.data(), words.data(), all.size());
        // Pieces of 1, 3 and 5 bytes do not line up with 4-byte words, so headers and strings get
        // cut; the last size hands over everything at once.
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{3}, std::size_t{5}, all.size()}) {
            kavro::RegistryAnswer answer;
            // Lives across the calls for one piece size: new bytes go behind whatever the previous
            // call left in it.
            std::vector<char> received;
            for (std::size_t at = 0; at < all.size(); at += piece) {
                received.insert(
                    received.end(), all.begin() + static_cast<std::ptrdiff_t>(at),
                    all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), at + piece)));
                // Called after each piece, so it must cope with an incomplete message at the end
                // and go on from there next time.
                kavro::ReadRegistryAnswer(received, answer);
            }
            EXPECT_EQ(answer.progress, c.progress) << c.name << " in pieces of " << piece;
            EXPECT_EQ(answer.globals, c.globals) << c.name << " in pieces of " << piece;
        }
    }
}

}  // namespace
