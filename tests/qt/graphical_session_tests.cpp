// Which display the program opens its windows on, from the environment it
// was started in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "qt/graphical_session.h"

namespace {

struct SessionCase {
    const char* name;
    const char* display;         // DISPLAY; nullptr: not set
    const char* waylandDisplay;  // WAYLAND_DISPLAY
    const char* platform;        // QT_QPA_PLATFORM, the user's choice
    bool available;
    const char* chosenPlatform;  // QT_QPA_PLATFORM afterwards; nullptr: still unset
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

void Set(const char* name, const char* value) {
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

class GraphicalSession : public testing::TestWithParam<SessionCase> {};

TEST_P(GraphicalSession, OpensWindowsWhereTheyCanBePlaced) {
    const SessionCase& session = GetParam();
    Set("DISPLAY", session.display);
    Set("WAYLAND_DISPLAY", session.waylandDisplay);
    Set("QT_QPA_PLATFORM", session.platform);

    std::string problem;
    EXPECT_EQ(kavro::GraphicalSessionAvailable(problem), session.available);
    if (!session.available) {
        EXPECT_NE(problem.find("DISPLAY"), std::string::npos);
        EXPECT_NE(problem.find("WAYLAND_DISPLAY"), std::string::npos);
        return;
    }
    kavro::ChooseWindowPlatform();
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    EXPECT_EQ(
        chosen ? std::optional<std::string>(chosen) : std::nullopt,
        session.chosenPlatform ? std::optional<std::string>(session.chosenPlatform) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, GraphicalSession,
    testing::Values(SessionCase{"NoDisplay", nullptr, nullptr, nullptr, false, nullptr},
                    SessionCase{"EmptyDisplays", "", "", nullptr, false, nullptr},
                    SessionCase{"X11", ":0", nullptr, nullptr, true, nullptr},
                    SessionCase{"WaylandOnly", nullptr, "wayland-0", nullptr, true, nullptr},
                    SessionCase{"WaylandWithXWayland", ":0", "wayland-0", nullptr, true, "xcb"},
                    SessionCase{"UserChoseWayland", ":0", "wayland-0", "wayland", true, "wayland"},
                    SessionCase{"UserChoseAPlatformWithoutDisplay", nullptr, nullptr, "offscreen",
                                true, "offscreen"}),
    [](const testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

}  // namespace
