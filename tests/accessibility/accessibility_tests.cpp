// What a screen reader gets from the windows' accessible interfaces, asked
// in the process as the AT-SPI bridge asks them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "forms/chart.h"
#include "forms/form1.h"
#include "qt/accessibility.h"
#include "qt/form1.h"
#include "qt/form2.h"
#include "qt/form_widgets.h"
#include "qt/frm_about.h"
#include "support/window_testing.h"
#include "version/version.h"

namespace {

using kavro::testing::Find;

// Qt keeps the interface and deletes it with its widget, so callers must not delete it.
QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

QString Name(QWidget* widget) { return Accessible(widget)->text(QAccessible::Name); }

// Reads the text a word at a time, as a screen reader steps through it; at
// most one step per character and one more.
struct WordReading {
    QStringList words;
    // True only if the question at the end of the text got an empty word. It stays false when the
    // reading stalls or skips characters.
    bool ended = false;
};

WordReading ReadWordByWord(QAccessibleTextInterface& text) {
    WordReading reading;
    const int count = text.characterCount();
    int offset = 0;
    for (int step = 0; step <= count + 1; ++step) {
        int start = -1, end = -1;
        const QString word = text.textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
        // The end is asked about too, not just reached, since that is where a reader could be
        // held. An empty text comes here on the first step and ends with no words.
        if (offset >= count) {
            reading.ended = word.isEmpty();
            return reading;
        }
        // A word that ends at or before the offset would be read again and again, and one that
        // starts after it would leave characters unread. Either way the reading stops with `ended`
        // false.
        if (end <= offset || start > offset) return reading;
        reading.words.append(word);
        offset = end;
    }
    return reading;
}

struct TextCase {
    const char* name;
    const char* text;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the bytes
// of its pointers.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class VersionBoxReading : public testing::TestWithParam<TextCase> {};

// Qt's own line edit never returns from the word at the end of its text.
TEST_P(VersionBoxReading, WordByWordAdvancesAndEndsWithTheWholeText) {
    Form1 form;
    auto* version = Find<QLineEdit>(form, "Text1");
    version->setText(QString::fromUtf8(GetParam().text));
    QAccessibleTextInterface* text = Accessible(version)->textInterface();
    // An ASSERT, not an EXPECT: the pointer is dereferenced below, so the test must stop here if
    // it is null.
    ASSERT_NE(text, nullptr);

    const WordReading reading = ReadWordByWord(*text);
    EXPECT_TRUE(reading.ended) << reading.words.join('|').toStdString();
    // Joined without a separator, the words must give back the text exactly, so a blank lost,
    // doubled or read twice fails as well.
    EXPECT_EQ(reading.words.join(QString()), version->text());

    // Stepping on from the end, or back from the start, finds nothing more.
    int start = -1, end = -1;
    const int count = text->characterCount();
    EXPECT_EQ(text->textAfterOffset(count, QAccessible::WordBoundary, &start, &end), QString());
    EXPECT_EQ(text->textBeforeOffset(0, QAccessible::WordBoundary, &start, &end), QString());
}

INSTANTIATE_TEST_SUITE_P(Texts, VersionBoxReading,
                         testing::Values(TextCase{"Version", "version " KAVRO_VERSION_TEXT},
                                         TextCase{"Empty", ""}, TextCase{"OneWord", "one"},
                                         TextCase{"LeadingBlanks", "  leading"},
                                         TextCase{"TrailingBlanks", "trailing  "},
                                         TextCase{"TwoBlanksBetween", "two  blanks between"},
                                         TextCase{"Marks", "\u00B1 \u00BBPentium 450"}),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             // The name becomes the last part of the test's name, so it must be
                             // unique among the cases and hold only letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

TEST(VersionBox, GivesItsWholeTextAndSelectionAndUnitsAroundTheWords) {
    Form1 form;
    auto* version = Find<QLineEdit>(form, "Text1");
    QAccessibleTextInterface* text = Accessible(version)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Name(version), "Version");
    // "version " and the program's version, which is one word.
    const std::string number(kavro::Version);
    // "version " has 8 characters with its blank, so a version of five characters gives 13. size()
    // counts bytes, which equals the characters as long as the version is plain ASCII.
    const int length = 8 + static_cast<int>(number.size());
    EXPECT_EQ(text->characterCount(), length);
    EXPECT_EQ(text->text(0, text->characterCount()), QString::fromStdString("version " + number));

    version->selectAll();
    int start = -1, end = -1;
    // Selection 0 is the first one. Its end lies one past the last selected character, hence
    // `length` and not length - 1.
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, length))
        << "the whole text is selected";

    struct Case {
        int offset;
        QAccessible::TextBoundaryType boundary;
        std::string expected;
        int start, end;
    };
    // Start is inclusive and end exclusive. The blank at offset 7 belongs to the word before it,
    // so 0 and 7 give the same word and 8 begins the next. At `length` nothing is left, whatever
    // the unit: the text is empty and start and end both stand at `length`, even for the line that
    // holds everything before it.
    const std::vector<Case> cases{
        {0, QAccessible::WordBoundary, "version ", 0, 8},
        {7, QAccessible::WordBoundary, "version ", 0, 8},
        {8, QAccessible::WordBoundary, number, 8, length},
        {length - 1, QAccessible::CharBoundary, number.substr(number.size() - 1), length - 1,
         length},
        {length, QAccessible::CharBoundary, "", length, length},
        {5, QAccessible::LineBoundary, "version " + number, 0, length},
        {length, QAccessible::LineBoundary, "", length, length},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text->textAtOffset(c.offset, c.boundary, &start, &end),
                  QString::fromStdString(c.expected))
            << c.offset;
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(c.start, c.end)) << c.offset;
    }
}

TEST(SpokenText, SaysTheMarksOfTheRatingsBeyondTheListInWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"\u00B1 \u00BBPentium 450", "\u00B1 above Pentium 450"},
        {"\u00B1 \u00ABPentium 100", "\u00B1 below Pentium 100"},
        {"\u00B1 Pentium 300", "\u00B1 Pentium 300"},
        {"\u00B1 ", "\u00B1 "},
    };
    for (const auto& [shown, spoken] : cases) {
        EXPECT_EQ(kavro::SpokenText(QString::fromUtf8(shown)), QString::fromUtf8(spoken)) << shown;
    }
}

TEST(Form1Run, TheRatingLabelSaysItsMarkInWords) {
    // A fixed result in place of a real measurement keeps the expected labels the same on every
    // machine.
    const auto measure = [] {
        return kavro::SpeedTestResult{87'000'000, 87'000, "\u00BBPentium 450"};
    };
    Form1 form(Form1Hooks{.Measure = measure, .Beep = {}, .SysInfoPlatform = nullptr});
    auto* rating = Find<QLabel>(form, "Label1");
    QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
    EXPECT_EQ(rating->text(), "\u00B1 \u00BBPentium 450") << "the window shows the mark";
    EXPECT_EQ(Name(rating), "\u00B1 above Pentium 450") << "a screen reader says it in words";
    // The second number of the result, 87'000, is given as plain digits without a thousands
    // separator.
    EXPECT_EQ(Name(Find<QLabel>(form, "Label3_0")), "87000");
}

TEST(Form1List, NamesItsFirstRowWhenTheFocusComesAndSelectsNothing) {
    Form1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* list = Find<QListWidget>(form, "List1");
    QAccessibleInterface* rows = Accessible(list);
    // Collects every focused row rather than the first, so that two rows claiming the focus at
    // once would fail the comparisons below.
    const auto focusedRows = [&] {
        std::vector<int> focused;
        for (int i = 0; i < rows->childCount(); ++i) {
            if (rows->child(i)->state().focused) focused.push_back(i);
        }
        return focused;
    };

    EXPECT_TRUE(focusedRows().empty()) << "no row is focused while the list is not";
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusedRows(), std::vector<int>{0});
    // Focus and selection are separate states: the row is announced although the user has chosen
    // nothing.
    EXPECT_TRUE(list->selectedItems().isEmpty());

    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(focusedRows(), std::vector<int>{1}) << "the first Down reads the second row";
    Find<QLineEdit>(form, "Text1")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(focusedRows().empty()) << "the row is focused no longer once the focus moved on";
    // The focus returns backwards this time, and row 1, reached with Down before, must still be
    // the current one.
    list->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(focusedRows(), std::vector<int>{1}) << "coming back, reading goes on where it was";
}

TEST(FrmAboutReading, TheExplanationStandsAloneAndTheShortTextsSayWhatTheyAre) {
    // The dialog's callback does nothing, as this test only reads texts.
    frmAbout dialog([] {});
    auto* explanation = Find<QLabel>(dialog, "Label2");
    EXPECT_TRUE(Accessible(explanation)->relations().isEmpty())
        << "a screen reader skips a text labelled by its frame";
    // The explanation is its own name, while the addresses below get a few words in front that say
    // what they are.
    EXPECT_EQ(Name(explanation), explanation->text());
    EXPECT_EQ(Name(Find<QLabel>(dialog, "Label6")), "KAVRO Version " KAVRO_VERSION_TEXT);
    EXPECT_EQ(Name(Find<QLabel>(dialog, "Label4")),
              "E-mail address " + Find<QLabel>(dialog, "Label4")->text());
    EXPECT_EQ(Name(Find<QLabel>(dialog, "Label5")),
              "Web address " + Find<QLabel>(dialog, "Label5")->text());
}

TEST(FrmAboutReading, TabReachesBothAddressesAfterTheButtons) {
    frmAbout dialog([] {});
    dialog.show();
    // Active, not merely exposed: without an active window QApplication::focusWidget() can be
    // null, and the loop sends its keys to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        // The focused widget is looked up anew for each press, since the Tab before has moved the
        // focus. The fourth press must lead from the second address to cmdOK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order, QStringList({"cmdSysInfo", "Label4", "Label5", "cmdOK"}));
}

TEST(Form2Reading, TheChartListsEachSystemAndScoreInItsOrderAndTakesTheFocus) {
    Form2 statistics;
    statistics.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&statistics));
    auto* chart = Find<QLabel>(statistics, "Image1");
    EXPECT_EQ(QApplication::focusWidget(), chart);
    const QString text = Accessible(chart)->text(QAccessible::Description);
    // Moves past each entry found, so that the next one must come after it. Finding all entries in
    // any other order is not enough.
    int from = 0;
    for (const kavro::forms::chart::Bar& bar : kavro::forms::chart::Bars) {
        const QString entry =
            QStringLiteral("%1: %2").arg(kavro::FromUtf8(bar.system)).arg(bar.score);
        // indexOf gives -1 for a missing entry, which is below any `from` and so fails the check.
        const auto at = text.indexOf(entry, from);
        EXPECT_GE(at, from) << entry.toStdString() << " in the chart's order";
        // After a miss `from` stays where it was, so one missing entry does not shift the search
        // for those that follow.
        if (at >= from) from = static_cast<int>(at + entry.size());
    }
}

}  // namespace
