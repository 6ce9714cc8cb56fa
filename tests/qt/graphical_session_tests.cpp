// What the program's arguments and environment ask of it before any window:
// the command line or the windows, and which display the windows open on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "qt/graphical_session.h"

namespace {

using Arguments = std::vector<std::string>;

struct ArgumentsCase {
    const char* name;
    Arguments arguments;  // after the program's name
    Arguments kept;       // after the program's name
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class ToolkitOptions : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ToolkitOptions, AreSetApartFromTheCommandLine) {
    Arguments arguments{"kavro"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    Arguments kept{"kavro"};
    kept.insert(kept.end(), GetParam().kept.begin(), GetParam().kept.end());
    EXPECT_EQ(kavro::WithoutToolkitOptions(arguments), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ToolkitOptions,
    testing::Values(
        ArgumentsCase{"None", {}, {}},
        // How X11 session managers restart a program.
        ArgumentsCase{"Session", {"-session", "1234abcd"}, {}},
        ArgumentsCase{"SessionWithTwoDashes", {"--session=1234abcd"}, {}},
        ArgumentsCase{
            "PlatformStyleReverse", {"-platform", "xcb", "-style", "fusion", "-reverse"}, {}},
        ArgumentsCase{"PlatformBeforeScore", {"-platform", "offscreen", "--score"}, {"--score"}},
        ArgumentsCase{
            "ScoreBeforeStyle", {"--score", "-style=fusion", "--json"}, {"--score", "--json"}},
        ArgumentsCase{"OwnOptionsKept", {"--score", "--runs", "3"}, {"--score", "--runs", "3"}},
        ArgumentsCase{"UnknownOptionKept", {"--fast"}, {"--fast"}},
        // "-s" is no Qt option: the command line names it as unknown.
        ArgumentsCase{"ShortUnknownKept", {"-s"}, {"-s"}},
        // After "--" everything is an argument, as the command line reads it.
        ArgumentsCase{"AfterDoubleDash", {"--", "-session", "x"}, {"--", "-session", "x"}}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

struct SessionCase {
    const char* name;
    const char* display;         // DISPLAY; nullptr: not set
    const char* waylandDisplay;  // WAYLAND_DISPLAY
    const char* platform;        // QT_QPA_PLATFORM, the user's choice
    Arguments arguments;         // after the program's name
    bool available;
    Arguments platformArguments;  // what the program adds for QApplication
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

TEST_P(GraphicalSession, OpensWindowsWhereTheyCanBePlacedAndLeavesTheEnvironmentAlone) {
    const SessionCase& session = GetParam();
    Set("DISPLAY", session.display);
    Set("WAYLAND_DISPLAY", session.waylandDisplay);
    Set("QT_QPA_PLATFORM", session.platform);
    Arguments arguments{"kavro"};
    arguments.insert(arguments.end(), session.arguments.begin(), session.arguments.end());

    std::string problem;
    EXPECT_EQ(kavro::GraphicalSessionAvailable(arguments, problem), session.available);
    if (!session.available) {
        EXPECT_NE(problem.find("DISPLAY"), std::string::npos);
        EXPECT_NE(problem.find("WAYLAND_DISPLAY"), std::string::npos);
        return;
    }
    EXPECT_EQ(kavro::WindowPlatformArguments(arguments), session.platformArguments);
    // Programs the windows start inherit the environment as the user had it.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    EXPECT_EQ(platform ? std::string(platform) : std::string("(unset)"),
              session.platform ? std::string(session.platform) : std::string("(unset)"));
}

const Arguments kX11ThenWayland{"-platform", "xcb;wayland"};

INSTANTIATE_TEST_SUITE_P(
    Environments, GraphicalSession,
    testing::Values(
        SessionCase{"NoDisplay", nullptr, nullptr, nullptr, {}, false, {}},
        SessionCase{"EmptyDisplays", "", "", nullptr, {}, false, {}},
        SessionCase{"X11", ":0", nullptr, nullptr, {}, true, {}},
        SessionCase{"WaylandOnly", nullptr, "wayland-0", nullptr, {}, true, {}},
        SessionCase{"WaylandWithXWayland", ":0", "wayland-0", nullptr, {}, true, kX11ThenWayland},
        SessionCase{"UserChoseWayland", ":0", "wayland-0", "wayland", {}, true, {}},
        SessionCase{"UserChoseWaylandByArgument",
                    ":0",
                    "wayland-0",
                    nullptr,
                    {"-platform", "wayland"},
                    true,
                    {}},
        SessionCase{
            "UserChoseAPlatformWithoutDisplay", nullptr, nullptr, "offscreen", {}, true, {}},
        SessionCase{"PlatformArgumentWithoutDisplay",
                    nullptr,
                    nullptr,
                    nullptr,
                    {"--platform=offscreen"},
                    true,
                    {}}),
    [](const testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

}  // namespace
