// Which windows exist when: the dialog loaded once and closed every way,
// the statistics window once, EXIT closing all, and the main window closed
// before the others.
#include <windows.h>

#include <string>

#include "window_testing.h"

namespace kavro::win32::testing {
namespace {

TEST_F(WindowTest, InformationDialogBeepsOncePerLoadAndExistsOnce) {
    Click(MainControl("Command3"));
    EXPECT_EQ(beeps, 1);
    const HWND dialog = program->AboutDialog()->Hwnd();
    const HWND owner = GetWindow(dialog, GW_OWNER);
    EXPECT_NE(owner, nullptr) << "owned: no taskbar button";
    EXPECT_NE(owner, Main().Hwnd()) << "not kept above the main window";
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    Click(MainControl("Command3"));
    EXPECT_EQ(beeps, 1) << "brought to the front, not loaded again";
    EXPECT_EQ(WindowsOfClass(L"KavroFrmAbout"), 1);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(WindowsOfClass(L"KavroFrmAbout"), 0);
    Click(MainControl("Command3"));
    EXPECT_EQ(beeps, 2);
}

struct CloseCase {
    const char* how;
    const char* focusOn;
    UINT key;  // 0: the close box
};

class DialogCloseTest : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DialogCloseTest, UnloadsTheDialogAndNothingElse) {
    Click(MainControl("Command3"));
    FrmAbout* dialog = program->AboutDialog();
    ASSERT_NE(dialog, nullptr);
    SetForegroundWindow(dialog->Hwnd());
    SetFocus(dialog->Control(GetParam().focusOn));
    if (GetParam().key != 0) {
        PressKey(GetParam().key);
    } else {
        SendMessageW(dialog->Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
    }
    EXPECT_EQ(program->AboutDialog(), nullptr);
    EXPECT_EQ(WindowsOfClass(L"KavroFrmAbout"), 0);
    EXPECT_NE(program->MainWindow(), nullptr);
    EXPECT_EQ(quits, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, DialogCloseTest,
                         ::testing::Values(CloseCase{"Esc", "cmdOK", VK_ESCAPE},
                                           CloseCase{"EscFromSysInfo", "cmdSysInfo", VK_ESCAPE},
                                           CloseCase{"Enter", "cmdOK", VK_RETURN},
                                           CloseCase{"CloseBox", "cmdOK", 0}),
                         [](const auto& info) { return std::string(info.param.how); });

// The message's owner, the dialog, is checked on the real message box, end
// to end.
TEST_F(WindowTest, SystemInfoWithoutTheToolShowsTheDialogsOwnMessage) {
    Click(MainControl("Command3"));
    const HWND dialog = program->AboutDialog()->Hwnd();
    // Alt+S, the button's access key.
    SetForegroundWindow(dialog);
    MSG altS{dialog, WM_SYSCHAR, 's', 1 << 29, 0, {}};
    if (!program->PreTranslate(altS)) DispatchMessageW(&altS);
    Pump();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, L"KAVRO");
    EXPECT_EQ(messages[0].text, L"System Information Is Unavailable At This Time");
    EXPECT_TRUE(registry.startedPrograms.empty());
    EXPECT_NE(program->AboutDialog(), nullptr) << "the dialog stays open";
}

// System Info asked again under its message (a click posted to the dialog,
// which the message's own loop delivers): still one message.
TEST_F(WindowTest, SystemInfoAskedAgainUnderItsMessageShowsOneMessage) {
    Click(MainControl("Command3"));
    const HWND sysInfo = program->AboutDialog()->Control("cmdSysInfo");
    duringMessage = [&] {
        duringMessage = nullptr;
        Click(sysInfo);
    };
    Click(sysInfo);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(WindowTest, StatisticsWindowExistsOnceAndComesBackFromMinimised) {
    Click(MainControl("Command4"));
    Click(MainControl("Command4"));
    EXPECT_EQ(WindowsOfClass(L"KavroForm2"), 1);
    const HWND statistics = program->Statistics()->Hwnd();
    EXPECT_EQ(GetWindow(statistics, GW_OWNER), nullptr) << "a taskbar button of its own";
    EXPECT_NE(SendMessageW(statistics, WM_GETICON, ICON_SMALL, 0), 0);
    ShowWindow(statistics, SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(IsIconic(statistics));
    Click(MainControl("Command4"));
    EXPECT_FALSE(IsIconic(statistics));
    EXPECT_EQ(WindowsOfClass(L"KavroForm2"), 1);
}

TEST_F(WindowTest, ExitClosesEveryWindowAtOnce) {
    OpenEveryWindow();
    Click(MainControl("Command2"));
    EXPECT_EQ(WindowsOfClass(L"KavroForm1"), 0);
    EXPECT_EQ(WindowsOfClass(L"KavroFrmAbout"), 0);
    EXPECT_EQ(WindowsOfClass(L"KavroForm2"), 0);
    EXPECT_EQ(quits, 1);
}

// Whether the shell lists `window` for Alt+Tab: a visible window, no tool
// window, found again by walking from its root owner down the chain of last
// active popups to the first visible one.
bool OnAltTabList(HWND window) {
    if (!IsWindowVisible(window) || (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0) {
        return false;
    }
    HWND walk = GetAncestor(window, GA_ROOTOWNER);
    while (!IsWindowVisible(walk)) {
        const HWND next = GetLastActivePopup(walk);
        if (next == walk) break;
        walk = next;
    }
    return walk == window;
}

TEST_F(WindowTest, ClosingTheMainWindowLeavesTheOthersUntilTheLastCloses) {
    OpenEveryWindow();
    SendMessageW(Main().Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(program->MainWindow(), nullptr);
    ASSERT_NE(program->AboutDialog(), nullptr);
    ASSERT_NE(program->Statistics(), nullptr);
    EXPECT_TRUE(IsWindowVisible(program->AboutDialog()->Hwnd()));
    // Both stay within reach: the statistics window on the taskbar, the
    // dialog, which has no button there, through Alt+Tab.
    EXPECT_TRUE(OnAltTabList(program->AboutDialog()->Hwnd()));
    EXPECT_TRUE(OnAltTabList(program->Statistics()->Hwnd()));
    SendMessageW(program->AboutDialog()->Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(quits, 0);
    SendMessageW(program->Statistics()->Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(WindowsOfClass(L"KavroForm1"), 0);
}

}  // namespace
}  // namespace kavro::win32::testing
