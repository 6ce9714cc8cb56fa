// The window data against the rules any design of the windows keeps (nothing
// cut off, room for each text, rows and columns lined up, faces the
// frontends know, fixed colours that read) and against what the user reads
// first, written out: captions, tooltips, Tab order, texts. Both frontends
// are built from this data, so a fault here reaches both.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "forms/contrast.h"
#include "forms/fonts.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/frm_about.h"
#include "version/version.h"

namespace {

using namespace kavro::forms;

// Compares the three windows' data, value by value, with expectations written out as literals. Two
// parameterised suites look up a control by its name and check its place and its look, one test
// for each row. The plain tests then take whole windows: their frames, parents, Tab order, keys,
// pictures, lines and texts. The tests only read the data, so they may run in any order, and a
// deliberate change to a window needs the matching row changed here.
const Window* const kWindows[] = {&form1::Form, &form2::Form, &frm_about::Form};

// Every control of every window, named "Window_Control" in the test's name.
struct ControlCase {
    const Window* window;
    const Control* control;
};

void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.window->name << " " << c.control->name;
}

std::vector<ControlCase> EveryControl() {
    std::vector<ControlCase> cases;
    for (const Window* window : kWindows) {
        for (const Control& control : window->controls) cases.push_back({window, &control});
    }
    return cases;
}

std::string CaseName(std::string_view window, std::string_view control) {
    std::string name = std::string(window) + "_" + std::string(control);
    const auto notAlphanumeric = [](char c) {
        return !std::isalnum(static_cast<unsigned char>(c));
    };
    std::replace_if(name.begin(), name.end(), notAlphanumeric, '_');
    return name;
}

std::string ControlCaseName(const testing::TestParamInfo<ControlCase>& info) {
    return CaseName(info.param.window->name, info.param.control->name);
}

// One point is 20 twips: a text needs at least its font's size in height.
int EmInTwips(const Font& font) { return static_cast<int>(font.points * 20 + 0.5); }

bool ShowsText(Kind kind) {
    return kind == Kind::Label || kind == Kind::TextBox || kind == Kind::PushButton ||
           kind == Kind::ListBox || kind == Kind::Frame;
}

class ControlPlaces : public testing::TestWithParam<ControlCase> {};

// Nothing is cut off by its window or its frame, a frame's children start
// below its caption, and a text has room for a line of its font.
TEST_P(ControlPlaces, SitsInsideItsContainerWithRoomForItsText) {
    const Window& window = *GetParam().window;
    const Control& control = *GetParam().control;
    const TwipsRect& place = control.place;
    EXPECT_GT(place.width, 0);
    EXPECT_GT(place.height, 0);
    EXPECT_GE(place.left, 0);
    EXPECT_GE(place.top, 0);

    int containerWidth = window.clientWidth;
    int containerHeight = window.clientHeight;
    if (!control.parent.empty()) {
        const Control* parent = FindControl(window, control.parent);
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->kind, Kind::Frame) << "only a frame holds controls";
        containerWidth = parent->place.width;
        containerHeight = parent->place.height;
        EXPECT_GE(place.top, EmInTwips(parent->font)) << "below the frame's caption";
    }
    EXPECT_LE(place.left + place.width, containerWidth);
    // The chart, at its natural size, runs 30 twips past the foot of the
    // statistics window, which cuts it off there.
    const int overhang = window.name == "Form2" && control.name == "Image1" ? 30 : 0;
    EXPECT_EQ(std::max(0, place.top + place.height - containerHeight), overhang);

    if (ShowsText(control.kind)) {
        EXPECT_GE(place.height, EmInTwips(control.font)) << control.font.points << " points";
    }
}

INSTANTIATE_TEST_SUITE_P(AllWindows, ControlPlaces, testing::ValuesIn(EveryControl()),
                         ControlCaseName);

// Controls a user reads as a row or a column line up: a twip out of place
// shows as a ragged edge at some density.
TEST(ControlPlacesLineUp, RowsShareTheirTopAndHeightAndColumnsTheirLeft) {
    struct Group {
        const Window* window;
        std::vector<const char*> names;
        bool row;  // else a column
    };
    const Group groups[] = {
        {&form1::Form, {"Command3", "Command4", "Command2"}, true},
        {&form1::Form, {"Label3(0)", "Label1"}, true},
        {&form1::Form, {"Command1", "Command3"}, false},
        {&frm_about::Form, {"Label3", "Label4"}, true},
        {&frm_about::Form, {"lblTitle", "Label6"}, false},
        {&frm_about::Form, {"cmdOK", "cmdSysInfo"}, false},
        {&frm_about::Form, {"Label8", "Label7"}, false},
    };
    for (const Group& group : groups) {
        const Control* first = FindControl(*group.window, group.names.front());
        ASSERT_NE(first, nullptr) << group.names.front();
        for (const char* name : group.names) {
            SCOPED_TRACE(std::string(group.window->name) + " " + name);
            const Control* control = FindControl(*group.window, name);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->parent, first->parent);
            if (group.row) {
                EXPECT_EQ(control->place.top, first->place.top);
                EXPECT_EQ(control->place.height, first->place.height);
            } else {
                EXPECT_EQ(control->place.left, first->place.left);
            }
        }
    }
    // The score and the rating share one size, side by side.
    const Control& score = *FindControl(form1::Form, "Label3(0)");
    const Control& rating = *FindControl(form1::Form, "Label1");
    EXPECT_EQ(score.place.width, rating.place.width);
    EXPECT_LT(score.place.left + score.place.width, rating.place.left);
}

class ControlLooks : public testing::TestWithParam<ControlCase> {};

Rgb8 Shown(const Colour& colour) { return {colour.red, colour.green, colour.blue}; }

// A face outside the substitution list would fall to whatever a system
// picks; a text colour the data fixes is kept as it is, so it must read on
// the background the data fixes under it.
TEST_P(ControlLooks, FontIsOneTheFrontendsKnowAndFixedColoursRead) {
    const Control& control = *GetParam().control;
    EXPECT_FALSE(SubstitutesFor(control.font.face).empty()) << control.font.face;
    EXPECT_GT(control.font.points, 0);
    const bool bothFixed = control.foreground.source == Colour::Source::Fixed &&
                           control.background.source == Colour::Source::Fixed;
    if (bothFixed) {
        EXPECT_GE(ContrastRatio(Shown(control.foreground), Shown(control.background)),
                  TextContrast);
    }
}

INSTANTIATE_TEST_SUITE_P(AllWindows, ControlLooks, testing::ValuesIn(EveryControl()),
                         ControlCaseName);

// What the user reads first in each window, written out.
TEST(ControlLooksAsSeen, ButtonsScoreAndVersionBox) {
    struct Case {
        const Window* window;
        const char* name;
        const char* caption;
        bool bold;
        Align align;
        bool border;
    };
    const Case cases[] = {
        {&form1::Form, "Command1", "START", true, Align::Left, false},
        {&form1::Form, "Command3", "INFO", true, Align::Left, false},
        {&form1::Form, "Command2", "EXIT", true, Align::Left, false},
        {&form1::Form, "Text1", "version " KAVRO_VERSION_TEXT, false, Align::Right, false},
        {&form1::Form, "Label3(0)", "", true, Align::Centre, true},
        {&form1::Form, "Label1", "", true, Align::Centre, true},
        {&frm_about::Form, "cmdOK", "OK", false, Align::Left, false},
        {&frm_about::Form, "cmdSysInfo", "&System Info...", false, Align::Left, false},
        {&frm_about::Form, "Label8", "KAVRO Betatesters", true, Align::Centre, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Control& control = *FindControl(*c.window, c.name);
        EXPECT_EQ(control.caption, c.caption);
        EXPECT_EQ(control.font.bold, c.bold);
        EXPECT_EQ(control.align, c.align);
        EXPECT_EQ(control.border, c.border);
    }
    // The score shows dark red on yellow, the dialog light blue behind.
    EXPECT_EQ(FindControl(form1::Form, "Label3(0)")->background, Rgb(255, 255, 0));
    EXPECT_EQ(FindControl(form1::Form, "Label3(0)")->foreground, Rgb(64, 0, 0));
    EXPECT_EQ(frm_about::Form.background, LightBlue);
}

TEST(FormWindows, HaveTheirNamesCaptionsSizesAndBorders) {
    struct Expected {
        const Window* window;
        const char* name;
        const char* caption;
        // The client area in twips, without title bar and borders. At 96 dpi a pixel is 15 twips,
        // so Form1's 4680 by 3420 is 312 by 228 pixels, the client area that the placement tests
        // use for the main window.
        int width, height;
        Border border;
        Colour background;
        Picture icon;
        // The two flags vary independently: frmAbout is centred but has no taskbar button, while
        // Form2 has the button but is not centred.
        bool taskbarButton, centred;
    };
    const Expected windows[] = {
        {&form1::Form, "Form1", "KAVRO", 4680, 3420, Border::FixedSingle, DefaultColour,
         Picture::Chip, true, true},
        {&form2::Form, "Form2", "KAVRO STATISTICS", 6300, 3765, Border::FixedSingle, LightBlue,
         Picture::BarChart, true, false},
        {&frm_about::Form, "frmAbout", "KAVRO RESULTS", 8190, 3570, Border::FixedDialog, LightBlue,
         Picture::AboutIcon, false, true},
    };
    for (const Expected& expected : windows) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(expected.window->name, expected.name);
        EXPECT_EQ(expected.window->caption, expected.caption);
        EXPECT_EQ(expected.window->clientWidth, expected.width);
        EXPECT_EQ(expected.window->clientHeight, expected.height);
        EXPECT_EQ(expected.window->border, expected.border);
        EXPECT_EQ(expected.window->background, expected.background);
        EXPECT_EQ(expected.window->icon, expected.icon);
        EXPECT_EQ(expected.window->taskbarButton, expected.taskbarButton);
        EXPECT_EQ(expected.window->centred, expected.centred);
    }
    EXPECT_EQ(form1::Form.backgroundPicture, Picture::Background);
}

// Each frontend builds a control's parent first, finds it by name, and
// chains the Tab order by index: data that breaks this breaks a window.
TEST(FormWindows, ParentsComeFirstAndNamesAndTabStopsAreUnique) {
    for (const Window* window : kWindows) {
        SCOPED_TRACE(std::string(window->name));
        // Made afresh for each window, because names need to be unique only within one: all three
        // windows have a Label1.
        std::set<std::string_view> seen;
        std::vector<int> tabIndices;
        for (const Control& control : window->controls) {
            // The second value that insert returns is false when the name was already there, so
            // one call both records the name and finds a duplicate.
            EXPECT_TRUE(seen.insert(control.name).second) << control.name << " twice";
            if (!control.parent.empty()) {
                // The set holds only the controls met so far. A parent that comes later in the
                // list is therefore reported just like one that does not exist.
                EXPECT_TRUE(seen.count(control.parent)) << control.name << " before its parent";
            }
            // A negative index marks a control that Tab does not stop at, and such controls stay
            // out of the numbering.
            if (control.tabIndex >= 0) tabIndices.push_back(control.tabIndex);
        }
        std::sort(tabIndices.begin(), tabIndices.end());
        for (std::size_t i = 0; i < tabIndices.size(); ++i) {
            // After sorting, the value at each position must equal the position, which catches
            // gaps and duplicates alike. Indices 0, 1, 1, 3 fail at position 2, where 1 stands
            // instead of 2. A window without Tab stops passes, having nothing to compare.
            EXPECT_EQ(tabIndices[i], static_cast<int>(i)) << "Tab stops run 0, 1, 2... once each";
        }
    }
}

std::vector<std::string_view> TabOrderNames(const Window& window) {
    std::vector<std::string_view> names;
    for (const ControlRef& control : TabOrder(window)) names.push_back(control.name);
    return names;
}

// What Tab reaches in each window, and in what order: the buttons, the main
// window's list and version, the dialog's addresses after its buttons, and
// the statistics window's chart, its only control that tells anything.
TEST(FormWindows, TabVisitsEachWindowsStopsInOrder) {
    struct Case {
        const Window* window;
        std::vector<std::string_view> order;
    };
    const Case cases[] = {
        {&form1::Form, {"Command1", "Command2", "Command3", "List1", "Text1", "Command4"}},
        {&form2::Form, {"Image1"}},
        {&frm_about::Form, {"cmdOK", "cmdSysInfo", "Label4", "Label5"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TabOrderNames(*c.window), c.order) << c.window->name;
        for (const ControlRef& control : TabOrder(*c.window)) {
            EXPECT_EQ(c.window->controls[control.index].name, control.name);
        }
    }
}

// The texts a user can select and copy: the labels Tab reaches, and no
// button, picture or other label.
TEST(FormWindows, OnlyTheLabelsTabReachesAreSelectableTexts) {
    struct Case {
        const Window* window;
        const char* name;
        bool selectable;
    };
    const Case cases[] = {
        {&frm_about::Form, "Label4", true},  {&frm_about::Form, "Label5", true},
        {&frm_about::Form, "Label2", false}, {&frm_about::Form, "Label6", false},
        {&frm_about::Form, "cmdOK", false},  {&form2::Form, "Image1", false},
        {&form1::Form, "Label3(0)", false},  {&form1::Form, "Text1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSelectableText(*FindControl(*c.window, c.name)), c.selectable) << c.name;
    }
}

// A control inside a frame lies at its place within the frame; the others
// at their own.
TEST(FormWindows, PlaceInWindowAddsTheFramesPlace) {
    struct Case {
        const Window* window;
        const char* name;
        TwipsRect place;
    };
    const Case cases[] = {
        {&form1::Form, "Command1", {480, 600, 1695, 495}},
        {&form1::Form, "Label3(0)", {240, 1920, 2055, 255}},
        {&form1::Form, "Label1", {2400, 1920, 2055, 255}},
        {&form1::Form, "Frame1", {120, 1680, 4455, 1575}},
        {&frm_about::Form, "Label2", {240, 840, 5295, 1575}},
        {&form2::Form, "Image1", {0, 240, 6270, 3555}},
    };
    for (const Case& c : cases) {
        const TwipsRect place = PlaceInWindow(*c.window, *FindControl(*c.window, c.name));
        EXPECT_EQ(place.left, c.place.left) << c.name;
        EXPECT_EQ(place.top, c.place.top) << c.name;
        EXPECT_EQ(place.width, c.place.width) << c.name;
        EXPECT_EQ(place.height, c.place.height) << c.name;
    }
}

TEST(FormWindows, ButtonRoles) {
    EXPECT_EQ(FindControl(frm_about::Form, "cmdOK")->role, Role::DefaultAndCancel);
    EXPECT_EQ(AccessKey(FindControl(frm_about::Form, "cmdSysInfo")->caption), 'S');
    for (const Window* window : kWindows) {
        for (const Control& control : window->controls) {
            if (control.name != "cmdOK") {
                EXPECT_EQ(control.role, Role::None) << control.name;
            }
        }
    }
}

TEST(FormWindows, EnterAndEscPressTheButtonsTheirRolesName) {
    struct Case {
        const Window* window;
        DialogKey key;
        const char* button;  // empty: the key presses nothing
    };
    const Case cases[] = {
        {&frm_about::Form, DialogKey::Enter, "cmdOK"},
        {&frm_about::Form, DialogKey::Esc, "cmdOK"},
        {&form1::Form, DialogKey::Enter, ""},
        {&form1::Form, DialogKey::Esc, ""},
        {&form2::Form, DialogKey::Esc, ""},
    };
    for (const Case& c : cases) {
        const std::optional<ControlRef> button = ButtonForKey(*c.window, c.key);
        // A missing button is turned into an empty string, so one comparison serves both outcomes:
        // the right button pressed, or nothing pressed.
        EXPECT_EQ(button ? std::string(button->name) : "", c.button)
            << c.window->name << (c.key == DialogKey::Esc ? " Esc" : " Enter");
        if (button) {
            // Compares addresses, not contents: the index must lead to the very control that the
            // name leads to. Otherwise a frontend going by index and one going by name could press
            // different buttons.
            EXPECT_EQ(&c.window->controls[button->index], FindControl(*c.window, c.button));
        }
    }
    // A window whose only button is default without cancelling: Enter
    // presses it, Esc nothing.
    const std::array<Control, 1> controls{Control{.name = "Ok", .role = Role::Default}};
    const Window defaultOnly{.name = "Test", .controls = controls};
    // Compares index and name together; the index is 0 because the window has a single control. In
    // the windows above Enter and Esc give the same result, so only this window shows that the two
    // keys are told apart.
    EXPECT_EQ(ButtonForKey(defaultOnly, DialogKey::Enter), (ControlRef{0, "Ok"}));
    EXPECT_EQ(ButtonForKey(defaultOnly, DialogKey::Esc), std::nullopt);
}

TEST(FormWindows, Form1TooltipsAndAccessibleNames) {
    // Pairs of control name and tooltip. They are matched by name, so the order of the rows does
    // not matter.
    const std::pair<const char*, const char*> tooltips[] = {
        {"Command1", "Press this button to start KAVRO"},
        {"Command3", "Read what this program is all about?"},
        {"Command4", "Graphical scores"},
        {"Command2", "Exit this program"},
        {"List1", "These are previous tested systems, with their represented values"},
        {"Label1", "This is an estimation of your system"},
        {"Label3(0)", "This is the score output"},
    };
    for (const auto& [name, tooltip] : tooltips) {
        EXPECT_EQ(FindControl(form1::Form, name)->tooltip, tooltip) << name;
    }
    // A button without a caption is named for screen readers by its tooltip.
    EXPECT_EQ(FindControl(form1::Form, "Command4")->accessibleName, "Graphical scores");
}

// Texts of fewer than three words are named for what they are, with the text
// itself in the name.
TEST(FormData, TheAddressesAndTheVersionAreNamedWithTheirText) {
    for (const char* name : {"Label4", "Label5", "Label6"}) {
        const Control& label = *FindControl(frm_about::Form, name);
        const std::string_view named = label.accessibleName;
        // Strictly longer, because the check two lines down reads the character before the text.
        // With names of equal length its index would wrap below zero. For the 12 characters of
        // "Version 1.16" the name needs at least 13. A failure ends the whole test, so the
        // remaining labels are not tried.
        ASSERT_GT(named.size(), label.caption.size()) << name;
        EXPECT_TRUE(named.ends_with(label.caption)) << named;
        // The space keeps the describing words apart from the text, so that a screen reader does
        // not run them together.
        EXPECT_EQ(named[named.size() - label.caption.size() - 1], ' ') << named;
    }
}

TEST(FormWindows, PicturesAndHowTheyFill) {
    EXPECT_EQ(FindControl(form1::Form, "Image2")->picture, Picture::Logo);
    EXPECT_TRUE(FindControl(form1::Form, "Image2")->stretch);
    EXPECT_EQ(FindControl(form1::Form, "Image1")->picture, Picture::ProcessorCard);
    EXPECT_TRUE(FindControl(form1::Form, "Image1")->stretch);
    // The same picture as the icon of Form2, just as picIcon below shows the icon of Form1.
    // Changing one of a pair leaves the other to be changed separately.
    EXPECT_EQ(FindControl(form1::Form, "Command4")->picture, Picture::BarChart);
    EXPECT_EQ(FindControl(form2::Form, "Image1")->picture, Picture::Chart);
    EXPECT_FALSE(FindControl(form2::Form, "Image1")->stretch);
    EXPECT_EQ(FindControl(frm_about::Form, "picIcon")->picture, Picture::Chip);
}

TEST(FormWindows, DialogLinesAndOutline) {
    // Has to be an ASSERT: the three elements are read by index below, and a shorter list would be
    // read past its end.
    ASSERT_EQ(frm_about::Lines.size(), 3u);
    const Line& white = frm_about::Lines[0];
    EXPECT_EQ(white.name, "Line1(0)");
    // The four ends are compared as one vector, so that a failure prints them all at once.
    EXPECT_EQ((std::vector{white.x1, white.y1, white.x2, white.y2}),
              (std::vector{105, 2640, 5654, 2640}));
    EXPECT_EQ(white.colour, White);
    EXPECT_EQ(white.pixelWidth, 2);
    // Drawn after the white one, so that the grey lies over its upper pixel.
    const Line& grey = frm_about::Lines[1];
    EXPECT_EQ(grey.name, "Line1(1)");
    EXPECT_EQ((std::vector{grey.x1, grey.y1, grey.x2, grey.y2}),
              (std::vector{120, 2640, 5684, 2640}));
    EXPECT_EQ(grey.colour, Rgb(128, 128, 128));
    // At 96 dpi both rules start at pixel row 2640 / 15 = 176. The white one covers rows 176 and
    // 177 and this one covers row 176 again, which leaves a white row under a grey one. Swapping
    // the two in Lines would hide most of the grey.
    EXPECT_EQ(grey.pixelWidth, 1);
    const Line& tick = frm_about::Lines[2];
    // Equal x at both ends makes this a vertical line, 120 twips long, unlike the two horizontal
    // rules before it.
    EXPECT_EQ((std::vector{tick.x1, tick.y1, tick.x2, tick.y2}),
              (std::vector{6960, 120, 6960, 240}));
    EXPECT_EQ(tick.colour, Black);
    // Again an ASSERT, since the lines below read the first element.
    ASSERT_EQ(frm_about::Outlines.size(), 1u);
    EXPECT_EQ(frm_about::Outlines[0].name, "Shape1");
    EXPECT_EQ(frm_about::Outlines[0].place.left, 120);
    EXPECT_EQ(frm_about::Outlines[0].place.top, 2760);
    EXPECT_EQ(frm_about::Outlines[0].place.width, 4095);
    EXPECT_EQ(frm_about::Outlines[0].place.height, 735);
}

TEST(FormTexts, ReferenceListIsFixedAndDescendingByScore) {
    // As measured, the typo in row 10 and all.
    const std::vector<std::string_view> expected = {
        "64, Pentium II 450MHz Vorn (100x4.5)",
        "64, Celeron 333A @416 (83x5)",
        "63, Celeron 300A @464 (103x4.5)",
        "58, Pentium II 400MHz Vorn (100x4)",
        "55, Celeron SL2YN @412 (104x4)",
        "52, Pentium II 350MHz (100x3.5)",
        "48, Pentium II 333MHz (66x5)",
        "45, Celeron 300A (66x4.5)",
        "45, Celeron SL2TR @412 (104x4)",
        "43, Penium II 300MHz (66x4.5)",
        "42, AMD K6-2 300 @350 (100x3.5)",
        "40, Cyrix M II 300 (75x3)",
        "40, Celeron SL2QG @412 (104x4)",
        "37, Pentium II 266MHz (66x4)",
        "37, AMD K6-2 300MHz (100x3)",
        "27, Celeron 266MHz (66x4)",
        "25, Pentium 200MMX (66x3)",
        "22, Cyrix 6x86L 200 (75x2)",
        "16, Pentium 100 (66x1.5)",
    };
    // Both sides are compared as vectors, so length, order and wording are all checked, and a
    // failure shows the entries.
    EXPECT_EQ(std::vector<std::string_view>(form1::List1Entries.begin(), form1::List1Entries.end()),
              expected);
    // An upper bound for the first row, which has no row before it; every later row is held
    // against the one above.
    int previous = 100;
    for (std::string_view entry : form1::List1Entries) {
        // Takes the digits before the first comma as the score: "64, Celeron 333A @416 (83x5)"
        // gives 64. An entry that does not begin with a number makes stoi throw, which fails the
        // test.
        const int score = std::stoi(std::string(entry.substr(0, entry.find(','))));
        // Equal scores are allowed, since 64, 45, 40 and 37 each occur twice. The order within
        // such a pair is fixed only by the literal list above.
        EXPECT_LE(score, previous) << entry;
        EXPECT_EQ(entry.substr(entry.find(','), 2), ", ") << entry;
        EXPECT_EQ(entry.back(), ')') << entry;
        previous = score;
    }
}

TEST(FormTexts, ThirtySevenTestersInAlphabeticalOrder) {
    std::vector<std::string> names;
    // A view of its own: cutting names off its front moves this view alone and leaves TesterNames
    // as it is.
    std::string_view rest = frm_about::TesterNames;
    // Each round finds the next separator, keeps the name before it and drops both the name and
    // the two characters ", ". From "A, B, C" it takes A and B and leaves C in rest, as no
    // separator follows it.
    for (std::size_t comma; (comma = rest.find(", ")) != std::string_view::npos;) {
        names.emplace_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 2);
    }
    // The last name has no separator after it, so the loop never adds it. Without this line the
    // count would be 36.
    names.emplace_back(rest);
    EXPECT_EQ(names.size(), 37u);
    // The order is that of the character codes, so capitals sort before all small letters. A name
    // added to the list has to be placed by that rule.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(frm_about::TesterNames.back(), '.');
}

TEST(FormTexts, RunAndStartTexts) {
    EXPECT_EQ(form1::WelcomeText, "Welcome to KAVRO");
    EXPECT_EQ(form1::VersionText, "version " KAVRO_VERSION_TEXT);
    EXPECT_EQ(form1::WaitCaption, "Wait 3 seconds...");
    EXPECT_EQ(form1::ThankYouCaption, "Thank you");
    EXPECT_EQ(form1::ResultFont, (Font{"MS Serif", 8, false}));
    EXPECT_EQ(frm_about::Description,
              "This program is distributed by the Vantrelo ZORBEL site. It runs an assimilation "
              "test and prints a value, representing your systemspeed. You can compare your "
              "result with a lot of other systems. But please note that these are averages, "
              "depending on your configuration, so your score may differ. To make further "
              "improvements to this program possible, I encourage you to submit us your score "
              "together with your system configuration). For updates, or information about CPU "
              "processor and/or overclocking, please visit the ZORBEL SITE. Thank you for using "
              "KAVRO.");
}

TEST(AccessKeys, MarkerIsHiddenAndItsLetterFound) {
    struct Case {
        const char* caption;
        const char* shown;
        // Zero stands for a caption that has no access key.
        char key;
    };
    // A caption has to be read from left to right, taking "&&" as a pair that shows one "&". In
    // "&&A &B" the pair is used up first, so A is not a key, and the single "&" then marks B. An
    // "&" at the very end has no letter to mark, so it stays visible.
    const Case cases[] = {
        {"&System Info...", "System Info...", 'S'},
        {"OK", "OK", 0},
        {"Fish && Chips", "Fish & Chips", 0},
        {"&&A &B", "&A B", 'B'},
        {"Trailing&", "Trailing&", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptionWithoutAccessKey(c.caption), c.shown) << c.caption;
        EXPECT_EQ(AccessKey(c.caption), c.key) << c.caption;
    }
}

}  // namespace
