// What the program's arguments and environment ask of it before any window:
// the command line or the windows, and which display the windows open on.
#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "qt/graphical_session.h"
#include "qt/system_bell.h"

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
    kavro::AnsweringDisplays answering;
    Arguments arguments;  // after the program's name
    bool available;
    Arguments platformArguments;  // what the program adds for QApplication
    const char* problem = "";     // a part of the reason given
    const char* note = "";        // a part of the word on the user's platform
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

const Arguments kInstalledPlatforms{"xcb", "wayland", "wayland-egl", "offscreen"};

TEST_P(GraphicalSession, OpensWindowsOnADisplayThatAnswersAndLeavesTheEnvironmentAlone) {
    const SessionCase& session = GetParam();
    Set("DISPLAY", session.display);
    Set("WAYLAND_DISPLAY", session.waylandDisplay);
    Set("QT_QPA_PLATFORM", session.platform);
    Arguments arguments{"kavro"};
    arguments.insert(arguments.end(), session.arguments.begin(), session.arguments.end());

    const kavro::WindowPlatform platform =
        kavro::ChooseWindowPlatform(arguments, session.answering, kInstalledPlatforms);
    EXPECT_EQ(platform.available, session.available);
    EXPECT_EQ(platform.arguments, session.platformArguments);
    EXPECT_NE(platform.problem.find(session.problem), std::string::npos) << platform.problem;
    EXPECT_NE(platform.note.find(session.note), std::string::npos) << platform.note;
    EXPECT_EQ(platform.note.empty(), *session.note == '\0') << platform.note;
    if (!session.available) {
        EXPECT_NE(platform.problem.find("kavro --score"), std::string::npos);
    }
    // Programs the windows start inherit the environment as the user had it.
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    EXPECT_EQ(chosen ? std::string(chosen) : std::string("(unset)"),
              session.platform ? std::string(session.platform) : std::string("(unset)"));
}

constexpr kavro::AnsweringDisplays kNone{};
constexpr kavro::AnsweringDisplays kX11{.x11 = true};
constexpr kavro::AnsweringDisplays kWayland{.wayland = true};
constexpr kavro::AnsweringDisplays kBoth{.x11 = true, .wayland = true};
const Arguments kWaylandThenX11{"-platform", "wayland;xcb"};

INSTANTIATE_TEST_SUITE_P(
    Environments, GraphicalSession,
    testing::Values(
        SessionCase{"NoDisplay",
                    nullptr,
                    nullptr,
                    nullptr,
                    kNone,
                    {},
                    false,
                    {},
                    "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        SessionCase{"EmptyDisplays",
                    "",
                    "",
                    nullptr,
                    kNone,
                    {},
                    false,
                    {},
                    "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        SessionCase{"X11", ":0", nullptr, nullptr, kX11, {}, true, {"-platform", "xcb"}},
        SessionCase{"WaylandOnly",
                    nullptr,
                    "wayland-0",
                    nullptr,
                    kWayland,
                    {},
                    true,
                    {"-platform", "wayland"}},
        // Native Wayland is sharp at every scale; XWayland is the fallback.
        SessionCase{
            "WaylandWithXWayland", ":0", "wayland-0", nullptr, kBoth, {}, true, kWaylandThenX11},
        // A DISPLAY with no server behind it is never asked.
        SessionCase{"WaylandWithSilentX11",
                    ":9",
                    "wayland-0",
                    nullptr,
                    kWayland,
                    {},
                    true,
                    {"-platform", "wayland"}},
        SessionCase{"SilentWaylandWithX11",
                    ":0",
                    "wayland-9",
                    nullptr,
                    kX11,
                    {},
                    true,
                    {"-platform", "xcb"}},
        SessionCase{"NothingAnswers",
                    ":9",
                    "wayland-9",
                    nullptr,
                    kNone,
                    {},
                    false,
                    {},
                    "none answers (DISPLAY=:9, WAYLAND_DISPLAY=wayland-9)"},
        SessionCase{"SilentX11Alone",
                    ":9",
                    nullptr,
                    nullptr,
                    kNone,
                    {},
                    false,
                    {},
                    "none answers (DISPLAY=:9)"},
        SessionCase{"UserChoseX11", ":0", "wayland-0", "xcb", kBoth, {}, true, {}},
        SessionCase{"UserChoseX11ByArgument",
                    ":0",
                    "wayland-0",
                    nullptr,
                    kBoth,
                    {"-platform", "xcb"},
                    true,
                    {}},
        SessionCase{
            "UserChoseAPlatformWithoutDisplay", nullptr, nullptr, "offscreen", kNone, {}, true, {}},
        SessionCase{"PlatformArgumentWithoutDisplay",
                    nullptr,
                    nullptr,
                    nullptr,
                    kNone,
                    {"--platform=offscreen"},
                    true,
                    {}},
        // A list is tried in order, with each platform's options.
        SessionCase{"UserChoseAListWhoseSecondOpens",
                    ":0",
                    nullptr,
                    "wayland;xcb:nograb",
                    kX11,
                    {},
                    true,
                    {}},
        // What Qt cannot open would abort it: the user is told, and the
        // windows open where they can.
        SessionCase{"UserChoseNoInstalledPlatform",
                    ":0",
                    nullptr,
                    "nonsense",
                    kX11,
                    {},
                    true,
                    {"-platform", "xcb"},
                    "",
                    "QT_QPA_PLATFORM=\"nonsense\" names no platform whose windows can open here; "
                    "they open on X11 instead."},
        SessionCase{"UserChoseWaylandWhereNoCompositorAnswers",
                    ":0",
                    "wayland-9",
                    "wayland",
                    kX11,
                    {},
                    true,
                    {"-platform", "xcb"},
                    "",
                    "QT_QPA_PLATFORM=\"wayland\" names no platform"},
        SessionCase{"UserChoseOnlySeparators",
                    nullptr,
                    "wayland-0",
                    ";:",
                    kWayland,
                    {},
                    true,
                    {"-platform", "wayland"},
                    "",
                    "they open on Wayland instead"},
        SessionCase{"UserChoseX11WhereNothingAnswers",
                    ":9",
                    nullptr,
                    "xcb",
                    kNone,
                    {},
                    false,
                    {},
                    "QT_QPA_PLATFORM=\"xcb\" names no platform whose windows can open here, and no "
                    "display answers"}),
    [](const testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Wayland has no bell request: the sound theme rings there instead.
TEST(SystemBell, ComesFromTheSoundThemeWhereThePlatformHasNone) {
    const struct {
        const char* platform;
        kavro::BellSource source;
    } cases[] = {{"xcb", kavro::BellSource::PlatformBeep},
                 {"wayland", kavro::BellSource::SoundTheme},
                 {"wayland-egl", kavro::BellSource::SoundTheme},
                 {"offscreen", kavro::BellSource::PlatformBeep}};
    for (const auto& c : cases) {
        EXPECT_EQ(kavro::BellFor(QString::fromLatin1(c.platform)), c.source) << c.platform;
    }
}

}  // namespace

namespace {

// Qt's own title bar offers minimise and maximise whatever the window's
// flags say: the program draws its own where Qt would draw one.
TEST(TitleBars, AreTheProgramsOnlyWhereTheCompositorDrawsNoneAndTheUserLeftQtsAlone) {
    constexpr kavro::AnsweringDisplays kWaylandDrawingNone{.wayland = true,
                                                           .waylandDrawsNoTitleBars = true};
    const struct {
        const char* platform;
        kavro::AnsweringDisplays answering;
        const char* decorationVariable;  // set to "1", or nullptr
        bool programDraws;
    } cases[] = {
        {"wayland", kWaylandDrawingNone, nullptr, true},
        {"wayland-egl", kWaylandDrawingNone, nullptr, true},
        // The compositor draws them (xdg-decoration), or was not asked.
        {"wayland", {.wayland = true}, nullptr, false},
        // X11: the window manager draws them, whatever the compositor does.
        {"xcb", kWaylandDrawingNone, nullptr, false},
        {"offscreen", kWaylandDrawingNone, nullptr, false},
        // The user chose Qt's title bars, or none at all.
        {"wayland", kWaylandDrawingNone, "QT_WAYLAND_DECORATION", false},
        {"wayland", kWaylandDrawingNone, "QT_WAYLAND_DISABLE_WINDOWDECORATION", false},
    };
    for (const auto& c : cases) {
        Set("QT_WAYLAND_DECORATION", nullptr);
        Set("QT_WAYLAND_DISABLE_WINDOWDECORATION", nullptr);
        if (c.decorationVariable) Set(c.decorationVariable, "1");
        EXPECT_EQ(kavro::ProgramDrawsTitleBars(c.platform, c.answering), c.programDraws)
            << c.platform << " " << (c.decorationVariable ? c.decorationVariable : "");
    }
    Set("QT_WAYLAND_DECORATION", nullptr);
    Set("QT_WAYLAND_DISABLE_WINDOWDECORATION", nullptr);
}

}  // namespace
