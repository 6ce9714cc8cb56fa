/*
 * Checks the launcher's choice of system-information tool against an in-memory platform, so no
 * real registry, PATH or process start is involved. Each launch test fills the platform from one
 * table row, calls StartSysInfo once, and then compares the return value with what the platform
 * recorded. One table covers platforms with a registry, where a path value is looked up before a
 * folder value, and another covers platforms without one, where tools are searched for in PATH.
 * The remaining tests call GetKeyValue and IsAbsoluteWindowsPath directly, and their results
 * explain many outcomes in the registry table. Platforms are local to each test, so no state
 * passes from one row to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "in_memory_platform.h"
#include "launcher/sys_info_launcher.h"

namespace kavro {
namespace {

using testing::InMemoryPlatform;
using testing::RegistryValue;
using testing::StringValue;

const std::string kToolPath = "C:\\Windows\\System32\\msinfo32.exe";
const std::string kFolder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";

// One row of the registry table. Rows are filled by position, so a new or moved field has to be
// matched in every row below.
struct RegistryShape {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only characters gtest accepts there.
    const char* name;
    // Without a value the key itself is left out of the registry too, so the row stands for a
    // missing key.
    std::optional<RegistryValue> pathValue;    // lookup 1
    std::optional<RegistryValue> folderValue;  // lookup 2
    // Several rows list a program that must not be started. Because it exists and could start, the
    // refusal can only come from the path rule or the lookup order.
    std::vector<std::string> programs;         // files that exist and start
    std::optional<std::string> expectedStart;  // empty: the message shows
    // False also where lookup 1 gave an unusable result: PathNamesAMissingFile has a good tool in
    // the folder, yet the folder must not be tried.
    bool folderKeyRead;                        // whether lookup 2 was tried
};

// gtest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const RegistryShape& shape, std::ostream* os) { *os << shape.name; }

class StartSysInfoShapes : public ::testing::TestWithParam<RegistryShape> {};

TEST_P(StartSysInfoShapes, StartsTheToolOrShowsTheOneMessage) {
    const RegistryShape& shape = GetParam();
    InMemoryPlatform platform;
    if (shape.pathValue) platform.registry[SysInfoPathKey][SysInfoPathValue] = *shape.pathValue;
    if (shape.folderValue) {
        platform.registry[SysInfoFolderKey][SysInfoFolderValue] = *shape.folderValue;
    }
    // A program needs both entries here: one makes the file exist, the other lets its start
    // succeed.
    for (const std::string& program : shape.programs) {
        platform.files.insert(program);
        platform.startablePrograms.insert(program);
    }
    ::testing::internal::CaptureStderr();
    const bool started = StartSysInfo(platform);
    // Ends the capture started before the launch. gtest allows one stderr capture at a time, so
    // leaving it open would break the next test that captures.
    const std::string reasons = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(started, shape.expectedStart.has_value());
    if (shape.expectedStart) {
        // Comparing the whole list also proves that exactly one program was started, not just that
        // the right one was among them.
        EXPECT_EQ(platform.startedPrograms, std::vector<std::string>{*shape.expectedStart});
    } else {
        EXPECT_TRUE(platform.startedPrograms.empty());
    }
    // A failed start says why, for whoever debugs, in one line.
    if (shape.name == std::string("PathNamesAMissingFile")) {
        // The condition above builds a std::string because name is a plain pointer, and comparing
        // two pointers would compare addresses. Only this row's text is checked.
        EXPECT_EQ(reasons, "kavro: System Info: cannot start " + kToolPath + "\n");
    }
    // BothAbsent has no folder key and still expects true, so openedKeys must list attempts to
    // open a key, not only the ones that succeeded.
    const bool folderKeyRead = std::find(platform.openedKeys.begin(), platform.openedKeys.end(),
                                         SysInfoFolderKey) != platform.openedKeys.end();
    EXPECT_EQ(folderKeyRead, shape.folderKeyRead);
    EXPECT_EQ(platform.openHandles, 0) << "every key opened is closed";
    // Every request must ask for exactly these rights, no more and no less. The loop passes if no
    // key was requested at all.
    for (std::uint32_t rights : platform.requestedRights) EXPECT_EQ(rights, 0x20019u);
}

// Uses the upper-case file name that lookup 2 appends, since the recorded path is compared letter
// by letter. It must stay below kFolder, which has to be initialised first.
const std::string kFolderTool = kFolder + "\\MSINFO32.EXE";

// The separator is added even after a trailing backslash, hence two in FolderEndingInABackslash.
// For an empty folder the same join gives \MSINFO32.EXE, which is not a full path. Numbers are
// stored low byte first: 2A 00 00 00 reads as "42", and 34 12 00 00 as 0x1234, so the folder
// becomes "4660". A zero-length path makes GetKeyValue throw, while a path of type 2 succeeds
// without filling in any text; both end the launch without lookup 2. A path too long for the
// buffer counts as missing, so lookup 2 runs.
INSTANTIATE_TEST_SUITE_P(
    Registry, StartSysInfoShapes,
    ::testing::Values(
        RegistryShape{
            "PathPresent", StringValue(kToolPath), std::nullopt, {kToolPath}, kToolPath, false},
        RegistryShape{"PathWithoutTerminatingZero",
                      RegistryValue{1, kToolPath},
                      std::nullopt,
                      {kToolPath},
                      kToolPath,
                      false},
        RegistryShape{"PathAbsentFolderHoldsTheTool",
                      std::nullopt,
                      StringValue(kFolder),
                      {kFolderTool},
                      kFolderTool,
                      true},
        RegistryShape{"FolderEndingInABackslash",
                      std::nullopt,
                      StringValue("C:\\Tools\\"),
                      {"C:\\Tools\\\\MSINFO32.EXE"},
                      "C:\\Tools\\\\MSINFO32.EXE",
                      true},
        RegistryShape{
            "FolderWithoutTheTool", std::nullopt, StringValue(kFolder), {}, std::nullopt, true},
        RegistryShape{"BothAbsent", std::nullopt, std::nullopt, {}, std::nullopt, true},
        RegistryShape{"PathNamesAMissingFile",
                      StringValue(kToolPath),
                      StringValue(kFolder),
                      {kFolderTool},
                      std::nullopt,
                      false},
        RegistryShape{"PathOfZeroLength",
                      RegistryValue{1, ""},
                      StringValue(kFolder),
                      {kFolderTool},
                      std::nullopt,
                      false},
        RegistryShape{"PathLongerThanTheBuffer",
                      StringValue(std::string(1024, 'x')),
                      StringValue(kFolder),
                      {kFolderTool},
                      kFolderTool,
                      true},
        RegistryShape{"PathOfTypeNumber",
                      RegistryValue{4, std::string("\x2A\0\0\0", 4)},
                      std::nullopt,
                      {"42"},
                      std::nullopt,
                      false},
        // Only full paths are started: a relative one would start whatever
        // the current folder or drive holds under that name.
        RegistryShape{"PathRelative",
                      StringValue("msinfo32.exe"),
                      StringValue(kFolder),
                      {"msinfo32.exe", kFolderTool},
                      std::nullopt,
                      false},
        RegistryShape{"PathOnTheCurrentDrive",
                      StringValue("\\Tools\\msinfo32.exe"),
                      std::nullopt,
                      {"\\Tools\\msinfo32.exe"},
                      std::nullopt,
                      false},
        RegistryShape{"PathOnANetworkShare",
                      StringValue("\\\\server\\tools\\msinfo32.exe"),
                      std::nullopt,
                      {"\\\\server\\tools\\msinfo32.exe"},
                      "\\\\server\\tools\\msinfo32.exe",
                      false},
        RegistryShape{"PathWithForwardSlashes",
                      StringValue("C:/Tools/msinfo32.exe"),
                      std::nullopt,
                      {"C:/Tools/msinfo32.exe"},
                      "C:/Tools/msinfo32.exe",
                      false},
        RegistryShape{
            "FolderEmpty", std::nullopt, StringValue(""), {"\\MSINFO32.EXE"}, std::nullopt, true},
        RegistryShape{"FolderOfTypeNumber",
                      std::nullopt,
                      RegistryValue{4, std::string("\x34\x12\0\0", 4)},
                      {"4660\\MSINFO32.EXE"},
                      std::nullopt,
                      true},
        RegistryShape{"FolderRelative",
                      std::nullopt,
                      StringValue("Tools"),
                      {"Tools\\MSINFO32.EXE"},
                      std::nullopt,
                      true},
        RegistryShape{"PathOfAnotherType",
                      RegistryValue{2, kToolPath + '\0'},
                      StringValue(kFolder),
                      {kToolPath, kFolderTool},
                      std::nullopt,
                      false}),
    [](const ::testing::TestParamInfo<RegistryShape>& info) { return info.param.name; });

// GetKeyValue on its own: what KeyVal holds after each shape of value.
struct ValueCase {
    const char* name;
    // Empty means that the key exists but has no such value. The missing key has a test of its own
    // further down.
    std::optional<RegistryValue> value;
    // The expected return value. It can be true although KeyVal was left alone, as for the
    // expandable and binary types.
    bool succeeds;
    std::string keyVal;  // KeyVal held "before" on entry
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class GetKeyValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(GetKeyValueCases, FillsKeyValByType) {
    InMemoryPlatform platform;
    // Indexing creates the key with no values in it, so the MissingValue row gets past opening the
    // key and fails on the value.
    platform.registry["Key"];
    if (GetParam().value) platform.registry["Key"]["Value"] = *GetParam().value;
    // A starting text that no row stores, so that "left untouched" (still "before") can be told
    // from "emptied" ("").
    std::string KeyVal = "before";
    EXPECT_EQ(GetKeyValue(platform, HKEY_LOCAL_MACHINE_Root, "Key", "Value", KeyVal),
              GetParam().succeeds);
    EXPECT_EQ(KeyVal, GetParam().keyVal);
    EXPECT_EQ(platform.openHandles, 0);
}

// The limit is 1024 bytes: 1024 fit even without a terminating 0, while 1025 fail and empty
// KeyVal. The bytes 78 56 34 12 form 0x12345678, which is 305419896 in decimal. Four FF bytes must
// give 4294967295, so the number is read as unsigned; a signed reading would give -1. Texts
// containing a 0 byte are built with an explicit length, since they would otherwise end at that
// byte.
INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueCases,
    ::testing::Values(
        ValueCase{"StringWithZero", StringValue("abc"), true, "abc"},
        ValueCase{"StringWithoutZero", RegistryValue{1, "abc"}, true, "abc"},
        ValueCase{"FillsTheWholeBuffer", RegistryValue{1, std::string(1024, 'y')}, true,
                  std::string(1024, 'y')},
        ValueCase{"OneByteTooLong", RegistryValue{1, std::string(1025, 'y')}, false, ""},
        ValueCase{"Number", RegistryValue{4, std::string("\x78\x56\x34\x12", 4)}, true,
                  "305419896"},
        ValueCase{"LargestNumber", RegistryValue{4, std::string("\xFF\xFF\xFF\xFF", 4)}, true,
                  "4294967295"},
        ValueCase{"ExpandableString", RegistryValue{2, std::string("%x%\0", 4)}, true, "before"},
        ValueCase{"Binary", RegistryValue{3, std::string("\x01\x02", 2)}, true, "before"},
        ValueCase{"MissingValue", std::nullopt, false, ""}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// Without a registry: the desktop's own tool, looked up in PATH.
struct DesktopCase {
    const char* name;
    const char* currentDesktop;  // XDG_CURRENT_DESKTOP; nullptr: not set
    // Set for every row, so the NoPath row tests an empty PATH, not an absent one.
    const char* path;            // PATH
    std::vector<std::string> executables;
    std::optional<std::string> expectedStart;  // empty: the message shows
    // The fields from here on that have defaults can be left out of a row, but only from the end:
    // a row that sets display must also spell out the arguments and startFails.
    std::vector<std::string> expectedArguments = {};
    // The programs are still found as executables, but starting them fails.
    bool startFails = false;
    const char* display = ":0";  // DISPLAY; nullptr: a Wayland-only session
};

void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.name; }

class StartSysInfoDesktops : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(StartSysInfoDesktops, StartsTheFirstInstalledToolOrShowsTheMessage) {
    const DesktopCase& desktop = GetParam();
    InMemoryPlatform platform;
    // This is what sends StartSysInfo to the PATH search in place of the two registry lookups.
    platform.hasRegistry = false;
    // A null pointer leaves the variable unset, which is not the same as setting it to an empty
    // text.
    if (desktop.currentDesktop)
        platform.environment["XDG_CURRENT_DESKTOP"] = desktop.currentDesktop;
    platform.environment["PATH"] = desktop.path;
    if (desktop.display) platform.environment["DISPLAY"] = desktop.display;
    for (const std::string& program : desktop.executables) {
        platform.executables.insert(program);
        // Being found and being startable are separate, so a row can have a tool that passes the
        // search and then fails to start.
        if (!desktop.startFails) platform.startablePrograms.insert(program);
    }
    const bool started = StartSysInfo(platform);

    EXPECT_EQ(started, desktop.expectedStart.has_value());
    if (desktop.expectedStart) {
        EXPECT_EQ(platform.startedPrograms, std::vector<std::string>{*desktop.expectedStart});
        // An ASSERT, because the next line reads element 0 and must not run on an empty list.
        ASSERT_EQ(platform.startedArguments.size(), 1u);
        EXPECT_EQ(platform.startedArguments[0], desktop.expectedArguments);
    } else {
        EXPECT_TRUE(platform.startedPrograms.empty());
    }
    EXPECT_TRUE(platform.openedKeys.empty()) << "no registry to read";
}

// The tool order decides, not the order of the executables: XFCE gets hardinfo2 although hardinfo
// is listed first, and the installed kinfocenter is ignored. "ubuntu:GNOME" is a list, and a match
// on its second name is enough. Splitting "bin::.:/usr/bin" gives "bin", "", "." and "/usr/bin";
// the first three are skipped even though each would lead to a planted kinfocenter. The entry
// "/opt/tools/" must give "/opt/tools/hardinfo" with a single slash, unlike the registry folder,
// where the separator is doubled.
INSTANTIATE_TEST_SUITE_P(
    Desktops, StartSysInfoDesktops,
    ::testing::Values(
        DesktopCase{"KdeInfoCenter",
                    "KDE",
                    "/usr/local/bin:/usr/bin",
                    {"/usr/bin/kinfocenter", "/usr/bin/hardinfo"},
                    "/usr/bin/kinfocenter"},
        DesktopCase{"GnomeSettingsAboutPage",
                    "GNOME",
                    "/usr/bin",
                    {"/usr/bin/gnome-control-center", "/usr/bin/hardinfo"},
                    "/usr/bin/gnome-control-center",
                    {"info-overview"}},
        DesktopCase{"DesktopListNamesGnomeSecond",
                    "ubuntu:GNOME",
                    "/usr/bin",
                    {"/usr/bin/gnome-control-center"},
                    "/usr/bin/gnome-control-center",
                    {"info-overview"}},
        DesktopCase{"DesktopNameInLowerCase",
                    "kde",
                    "/usr/bin",
                    {"/usr/bin/kinfocenter"},
                    "/usr/bin/kinfocenter"},
        DesktopCase{"KdeToolMissingFallsBackToHardinfo",
                    "KDE",
                    "/usr/bin",
                    {"/usr/bin/hardinfo"},
                    "/usr/bin/hardinfo"},
        DesktopCase{"GnomeToolMissingFallsBackToHardinfo2",
                    "GNOME",
                    "/usr/bin",
                    {"/usr/bin/hardinfo2", "/usr/bin/hardinfo"},
                    "/usr/bin/hardinfo2"},
        DesktopCase{"OtherDesktopHardinfo2First",
                    "XFCE",
                    "/usr/bin",
                    {"/usr/bin/hardinfo", "/usr/bin/hardinfo2", "/usr/bin/kinfocenter"},
                    "/usr/bin/hardinfo2"},
        DesktopCase{
            "NoDesktopNamed", nullptr, "/usr/bin", {"/usr/bin/hardinfo"}, "/usr/bin/hardinfo"},
        DesktopCase{"EarlierPathEntryWins",
                    "XFCE",
                    "/opt/tools/:/usr/bin",
                    {"/usr/bin/hardinfo", "/opt/tools/hardinfo"},
                    "/opt/tools/hardinfo"},
        DesktopCase{"RelativeAndEmptyEntriesIgnored",
                    "KDE",
                    "bin::.:/usr/bin",
                    {"bin/kinfocenter", "kinfocenter", "./kinfocenter", "/usr/bin/hardinfo"},
                    "/usr/bin/hardinfo"},
        DesktopCase{"OnlyRelativeEntries",
                    "KDE",
                    "bin:.:",
                    {"bin/kinfocenter", "./kinfocenter"},
                    std::nullopt},
        DesktopCase{"NothingInstalled", "GNOME", "/usr/local/bin:/usr/bin", {}, std::nullopt},
        DesktopCase{"NoPath", "KDE", "", {"/usr/bin/kinfocenter"}, std::nullopt},
        DesktopCase{
            "StartFails", "KDE", "/usr/bin", {"/usr/bin/kinfocenter"}, std::nullopt, {}, true},
        // Without an X display, hardinfo (X11 only) is passed over.
        DesktopCase{"WaylandOnlySkipsHardinfo",
                    "sway",
                    "/usr/bin",
                    {"/usr/bin/hardinfo"},
                    std::nullopt,
                    {},
                    false,
                    nullptr},
        DesktopCase{"WaylandOnlyStartsHardinfo2",
                    "sway",
                    "/usr/bin",
                    {"/usr/bin/hardinfo", "/usr/bin/hardinfo2"},
                    "/usr/bin/hardinfo2",
                    {},
                    false,
                    nullptr},
        DesktopCase{"WaylandOnlyStartsKdesOwnTool",
                    "KDE",
                    "/usr/bin",
                    {"/usr/bin/hardinfo", "/usr/bin/kinfocenter"},
                    "/usr/bin/kinfocenter",
                    {},
                    false,
                    nullptr}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.name); });

// Each branch of the full-path rule, on its own row.
TEST(IsAbsoluteWindowsPath, TakesDriveAndUncPathsWithEitherSlashAndNothingElse) {
    struct Case {
        const char* path;
        bool full;
    };
    // A drive path needs one ASCII letter, a colon and a slash of either kind, so "C:\" passes
    // while "C:" and "C:Tools" do not. A network path needs exactly two leading slashes, which may
    // be mixed, followed by a name: three slashes fail, and so do two with nothing after them.
    const Case cases[] = {
        {"C:\\Tools\\msinfo32.exe", true},
        {"c:\\tools\\msinfo32.exe", true},
        {"C:/Tools/msinfo32.exe", true},
        {"C:\\", true},
        {"C:Tools\\msinfo32.exe", false},  // relative to the drive's current folder
        {"C:", false},
        {"C:.\\msinfo32.exe", false},
        {"1:\\Tools\\msinfo32.exe", false},
        {":\\Tools\\msinfo32.exe", false},
        {"\xC3\xA9:\\msinfo32.exe", false},  // a letter, but not a drive's
        {"CD:\\msinfo32.exe", false},
        {"\\\\server\\tools\\msinfo32.exe", true},
        {"//server/tools/msinfo32.exe", true},
        {"\\/server\\tools\\msinfo32.exe", true},
        {"\\\\\\server\\msinfo32.exe", false},
        {"\\\\", false},
        {"\\Tools\\msinfo32.exe", false},  // on the current drive
        {"/Tools/msinfo32.exe", false},
        {"msinfo32.exe", false},
        {".\\msinfo32.exe", false},
        {"", false},
    };
    // The path is added to the message because all rows share one test, and a failure would
    // otherwise not tell which row it was.
    for (const Case& c : cases) EXPECT_EQ(kavro::IsAbsoluteWindowsPath(c.path), c.full) << c.path;
}

// The outcome matches that of a missing value: false, with the old text cleared, so a caller
// cannot go on with what an earlier lookup left in KeyVal.
TEST(GetKeyValueTest, AMissingKeyFailsAndEmptiesKeyVal) {
    InMemoryPlatform platform;
    std::string KeyVal = "before";
    EXPECT_FALSE(GetKeyValue(platform, HKEY_LOCAL_MACHINE_Root, "Nowhere", "Value", KeyVal));
    EXPECT_EQ(KeyVal, "");
}

// A value of no bytes is an error of its own and not a missing value: GetKeyValue throws where it
// would otherwise return false. That is why PathOfZeroLength above never reaches the folder
// lookup.
TEST(GetKeyValueTest, AZeroLengthValueRaisesAndStillClosesTheKey) {
    InMemoryPlatform platform;
    // Stored without even a terminating 0. StringValue("") would hold that one byte and count as
    // an ordinary empty string, as in the FolderEmpty row.
    platform.registry["Key"]["Value"] = RegistryValue{1, ""};
    std::string KeyVal;
    EXPECT_THROW(GetKeyValue(platform, HKEY_LOCAL_MACHINE_Root, "Key", "Value", KeyVal),
                 LaunchError);
    // The key was already open when the exception was thrown, so it has to be closed on the way
    // out as well as on a normal return.
    EXPECT_EQ(platform.openHandles, 0);
}

}  // namespace
}  // namespace kavro
