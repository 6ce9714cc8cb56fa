// The display watch finds the program's connection to its display server
// among its sockets, and is told when the server hangs up, without taking
// anything the connection's owner reads.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "qt/display_watch.h"

namespace {

using namespace std::chrono_literals;

// A listening Unix socket, as a display server's, and a client connected to
// it.
class ServerAndClient {
  public:
    // `name` starting with '@' is abstract.
    explicit ServerAndClient(const std::string& name) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.c_str(), name.size());
        if (name.front() == '@') address.sun_path[0] = '\0';
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
        server_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        client_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        bound_ = ::bind(server_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                 ::listen(server_, 1) == 0 &&
                 ::connect(client_, reinterpret_cast<sockaddr*>(&address), length) == 0;
    }
    ~ServerAndClient() {
        ::close(client_);
        ::close(server_);
    }
    ServerAndClient(const ServerAndClient&) = delete;
    ServerAndClient& operator=(const ServerAndClient&) = delete;

    bool Bound() const { return bound_; }
    int Client() const { return client_; }

  private:
    int server_ = -1;
    int client_ = -1;
    bool bound_ = false;
};

std::string TemporarySocketPath() {
    return (std::filesystem::temp_directory_path() /
            ("kavro-display-watch-" + std::to_string(::getpid())))
        .string();
}

TEST(DisplayWatch, FindsTheSocketConnectedToTheServersPath) {
    const std::string path = TemporarySocketPath();
    const std::string abstract = "@kavro-display-watch-" + std::to_string(::getpid());
    struct Case {
        const char* what;
        std::string boundTo;
        std::vector<std::string> asked;
        bool found;
    };
    const Case cases[] = {
        {"a path in the file system", path, {path}, true},
        {"an abstract name, among others", abstract, {"/nowhere", abstract}, true},
        {"another server's path", path, {path + "-other"}, false},
        {"an abstract name asked as a path", abstract, {abstract.substr(1)}, false},
        {"nothing asked", path, {}, false},
    };
    for (const Case& each : cases) {
        std::filesystem::remove(path);
        const ServerAndClient sockets(each.boundTo);
        ASSERT_TRUE(sockets.Bound()) << each.what;
        const int found = kavro::SocketConnectedTo(each.asked);
        if (each.found) {
            EXPECT_EQ(found, sockets.Client()) << each.what;
        } else {
            EXPECT_EQ(found, -1) << each.what;
        }
    }
    std::filesystem::remove(path);
}

// The server writes, then goes: the watch leaves what it wrote to the
// connection's owner, and is told only of the hang-up.
TEST(DisplayWatch, IsToldOfTheHangUpAndLeavesTheDataToTheOwner) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const int owner = pair[0], server = pair[1];
    std::promise<void> told;
    std::future<void> answer = told.get_future();
    kavro::WatchForHangUp(owner, 0ms, [&] { told.set_value(); });

    ASSERT_EQ(::write(server, "event", 5), 5);
    // Whatever the machine's speed, a watch that woke for data would have
    // said so by now on most; one that is right never does.
    EXPECT_EQ(answer.wait_for(200ms), std::future_status::timeout) << "told of data";
    char read[5] = {};
    ASSERT_EQ(::recv(owner, read, sizeof(read), MSG_WAITALL), 5) << "the owner reads all of it";
    EXPECT_EQ(std::string(read, 5), "event");

    ::close(server);
    ASSERT_EQ(answer.wait_for(60s), std::future_status::ready) << "no word of the hang-up";
    ::close(owner);
}

}  // namespace
