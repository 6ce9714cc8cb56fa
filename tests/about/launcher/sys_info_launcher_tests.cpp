/*
 * Checks the launcher's decisions against an in-memory platform, so no real registry, file or
 * process is touched. The first table fills the platform from a row, calls StartSysInfo once and
 * compares the recorded starts, opened keys and messages with what the row expects. The second
 * table calls GetKeyValue directly and shows what it returns and leaves in its output string for
 * each type and length of value. Those results explain the first table: a failed read leads on to
 * the folder lookup, while a read that succeeds with a useless path ends in the message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "about/launcher/sys_info_launcher.h"
#include "in_memory_platform.h"

namespace kavro {
namespace {

using testing::InMemoryPlatform;
using testing::RegistryValue;
using testing::StringValue;

const std::string kToolPath = "C:\\Windows\\System32\\msinfo32.exe";
const std::string kFolder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";

// One row of the launcher table. The optional values distinguish an absent entry from one that is
// present but empty or of an odd type, since the launcher treats these differently.
struct RegistryShape {
    const char* name;
    std::optional<RegistryValue> pathValue;    // lookup 1
    std::optional<RegistryValue> folderValue;  // lookup 2
    std::vector<std::string> programs;         // files that exist and start
    std::optional<std::string> expectedStart;  // empty: the message shows
    bool folderKeyRead;                        // whether lookup 2 was tried
};

// GoogleTest finds this overload through the type's namespace and prints the row's name in
// failures instead of its raw bytes, so it must stay in the same namespace as RegistryShape.
void PrintTo(const RegistryShape& shape, std::ostream* os) { *os << shape.name; }

class StartSysInfoShapes : public ::testing::TestWithParam<RegistryShape> {};

TEST_P(StartSysInfoShapes, StartsTheToolOrShowsTheOneMessage) {
    const RegistryShape& shape = GetParam();
    InMemoryPlatform platform;
    // Indexing the map creates the key, so an absent value must skip this line altogether;
    // otherwise the row would test an existing key.
    if (shape.pathValue) platform.registry[SysInfoPathKey][SysInfoPathValue] = *shape.pathValue;
    if (shape.folderValue) {
        platform.registry[SysInfoFolderKey][SysInfoFolderValue] = *shape.folderValue;
    }
    // A listed program both exists and can be started, so a missing file is expressed by leaving
    // it out of the list.
    for (const std::string& program : shape.programs) {
        platform.files.insert(program);
        platform.startablePrograms.insert(program);
    }
    std::vector<std::pair<std::string, std::string>> messages;

    StartSysInfo(platform, [&](const std::string& text, const std::string& title) {
        messages.emplace_back(text, title);
    });

    if (shape.expectedStart) {
        // Comparing the whole list also catches a second start, not just a wrong one.
        EXPECT_EQ(platform.startedPrograms, std::vector<std::string>{*shape.expectedStart});
        EXPECT_TRUE(messages.empty());
    } else {
        EXPECT_TRUE(platform.startedPrograms.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, "System Information Is Unavailable At This Time");
        EXPECT_EQ(messages[0].second, "KAVRO");
    }
    // The opened keys show whether the launcher went on to the folder, which the outcome alone
    // cannot tell: a missing tool gives the same message either way.
    const bool folderKeyRead = std::find(platform.openedKeys.begin(), platform.openedKeys.end(),
                                         SysInfoFolderKey) != platform.openedKeys.end();
    EXPECT_EQ(folderKeyRead, shape.folderKeyRead);
    EXPECT_EQ(platform.openHandles, 0) << "every key opened is closed";
    for (std::uint32_t rights : platform.requestedRights) EXPECT_EQ(rights, 0x20019u);
}

// Has to stay below kFolder, because strings at namespace scope are initialised from top to bottom
// within a file. The tool's name is joined with a backslash whatever the folder ends in, so
// "C:\Tools\" yields two in a row.
const std::string kFolderTool = kFolder + "\\MSINFO32.EXE";

// The folder is tried only when the first lookup fails: the value is absent or too long.
// StringValue adds a terminating zero, so 1024 characters take 1025 bytes, one more than fits, and
// the folder's tool starts. A path that names a missing file, has zero length or has type 2 shows
// the message without a look at the folder, even where the folder's tool would start. A number is
// used as its decimal text: the bytes 2A 00 00 00 are 42 with the lowest byte first, so the file
// "42" is started.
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
                      "42",
                      false},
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
    // Empty means that the key exists but holds no such value.
    std::optional<RegistryValue> value;
    bool succeeds;
    std::string keyVal;  // KeyVal held "before" on entry
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class GetKeyValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(GetKeyValueCases, FillsKeyValByType) {
    InMemoryPlatform platform;
    // Creates the key with nothing in it, so that the row without a value tests a missing value
    // and not a missing key, which has its own test below.
    platform.registry["Key"];
    if (GetParam().value) platform.registry["Key"]["Value"] = *GetParam().value;
    // The starting text tells an untouched string from an emptied one: "before" remains when the
    // type is not converted, and "" is left when the read fails.
    std::string KeyVal = "before";
    EXPECT_EQ(GetKeyValue(platform, HKEY_LOCAL_MACHINE_Root, "Key", "Value", KeyVal),
              GetParam().succeeds);
    EXPECT_EQ(KeyVal, GetParam().keyVal);
    EXPECT_EQ(platform.openHandles, 0);
}

// The limit is 1024 bytes: 1024 without a terminating zero are read whole, and 1025 fail. Numbers
// are read lowest byte first and unsigned, so 78 56 34 12 is 0x12345678, or 305419896, and four FF
// bytes give 4294967295 rather than -1. Types 2 and 3 count as success yet leave the string as it
// was, so a caller cannot take true to mean that the string was filled.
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

TEST(GetKeyValueTest, AMissingKeyFailsAndEmptiesKeyVal) {
    InMemoryPlatform platform;
    std::string KeyVal = "before";
    EXPECT_FALSE(GetKeyValue(platform, HKEY_LOCAL_MACHINE_Root, "Nowhere", "Value", KeyVal));
    EXPECT_EQ(KeyVal, "");
}

// Zero length is neither a success nor an ordinary failure: it raises LaunchError, and the key
// must be closed on that way out too. In the launcher table the same value ends in the message,
// without the folder being tried.
TEST(GetKeyValueTest, AZeroLengthValueRaisesAndStillClosesTheKey) {
    InMemoryPlatform platform;
    platform.registry["Key"]["Value"] = RegistryValue{1, ""};
    std::string KeyVal;
    EXPECT_THROW(GetKeyValue(platform, HKEY_LOCAL_MACHINE_Root, "Key", "Value", KeyVal),
                 LaunchError);
    EXPECT_EQ(platform.openHandles, 0);
}

}  // namespace
}  // namespace kavro
