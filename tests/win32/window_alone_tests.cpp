// Each window made alone, over a stand-in that records what the window asks
// of the program: no Program is behind it, and none is needed.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "in_memory_platform.h"
#include "win32/form1.h"
#include "win32/form2.h"
#include "win32/frm_about.h"
#include "win32/program_services.h"

namespace kavro::win32 {
namespace {

// Each method but hooks() adds one entry to asked, in the order of the calls. The tests compare
// the whole list, so an extra, absent or misplaced call fails them.
class RecordingProgram final : public ProgramServices {
  public:
    const ProgramHooks& hooks() const override { return programHooks; }
    void Beep() const override { asked.emplace_back("Beep"); }
    void ShowAbout() override { asked.emplace_back("ShowAbout"); }
    void ShowStatistics() override { asked.emplace_back("ShowStatistics"); }
    void Exit(int exitCode) override { asked.push_back("Exit " + std::to_string(exitCode)); }
    void MainWindowClosed() override { asked.emplace_back("MainWindowClosed"); }
    // The owner is kept beside the list, not in its entry, because a window handle differs from
    // run to run and could not be written into an expected string.
    void ShowMessageSoon(HWND owner, std::string text, std::string title) override {
        messageOwner = owner;
        asked.push_back("ShowMessageSoon " + text + " | " + title);
    }
    void WindowDestroyed(FormWindow&) override { asked.emplace_back("WindowDestroyed"); }

    ProgramHooks programHooks;
    // Mutable because Beep is const and must still leave its entry.
    mutable std::vector<std::string> asked;
    HWND messageOwner = nullptr;
};

class WindowAlone : public ::testing::Test {
  protected:
    void SetUp() override {
        const INITCOMMONCONTROLSEX controls{sizeof(controls),
                                            ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        // No tool anywhere: System Info asks for its message.
        program.programHooks.SysInfoPlatform = &noTool;
    }

    // The bound ends the loop after 10000 messages even if a window keeps posting to itself; the
    // test then goes on to its expectations.
    static void Pump() {
        MSG message;
        for (int i = 0; i < 10000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // The click is sent, so the button has handled it when SendMessageW returns, and Pump delivers
    // whatever was posted meanwhile. The assertion leaves only this function: after a null button
    // the calling test carries on.
    static void Click(HWND button) {
        ASSERT_NE(button, nullptr);
        SendMessageW(button, BM_CLICK, 0, 0);
        Pump();
    }

    // A member of the fixture, so it outlives the window each test holds in a local pointer: a
    // window destroyed as the test body ends can still call it.
    RecordingProgram program;
    kavro::testing::InMemoryPlatform noTool;
    std::string failure;
};

TEST_F(WindowAlone, TheMainWindowsButtonsAndCloseBoxAskTheProgram) {
    const std::unique_ptr<Form1> window = Form1::Load(program, failure);
    ASSERT_NE(window, nullptr) << failure;
    window->Show(SW_SHOWNORMAL);
    Pump();
    // The order here is the order of the expected entries: Command3 gives ShowAbout, Command4
    // ShowStatistics and Command2 "Exit 0".
    for (const char* button : {"Command3", "Command4", "Command2"}) {
        Click(window->Control(button));
    }
    SendMessageW(window->Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(program.asked, (std::vector<std::string>{"ShowAbout", "ShowStatistics", "Exit 0",
                                                       "MainWindowClosed"}));
    EXPECT_NE(window->Hwnd(), nullptr) << "the program decides what a closed main window does";
}

TEST_F(WindowAlone, TheDialogBeepsOnLoadAndLeavesItsMessageToTheProgram) {
    const std::unique_ptr<FrmAbout> dialog = FrmAbout::Load(program, nullptr, failure);
    ASSERT_NE(dialog, nullptr) << failure;
    dialog->Show();
    Pump();
    ::testing::internal::CaptureStderr();
    Click(dialog->Control("cmdSysInfo"));
    ::testing::internal::GetCapturedStderr();
    // Compared before cmdOK is clicked, since the dialog's handle is null afterwards.
    EXPECT_EQ(program.messageOwner, dialog->Hwnd());
    Click(dialog->Control("cmdOK"));
    EXPECT_EQ(program.asked,
              (std::vector<std::string>{
                  "Beep", "ShowMessageSoon System Information Is Unavailable At This Time | KAVRO",
                  "WindowDestroyed"}));
    EXPECT_EQ(dialog->Hwnd(), nullptr);
}

TEST_F(WindowAlone, TheStatisticsWindowTellsTheProgramItIsGone) {
    const std::unique_ptr<Form2> statistics = Form2::Load(program, nullptr, failure);
    ASSERT_NE(statistics, nullptr) << failure;
    statistics->Show(nullptr);
    Pump();
    SendMessageW(statistics->Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    // The single entry also shows that loading and showing this window ask nothing of the program.
    EXPECT_EQ(program.asked, std::vector<std::string>{"WindowDestroyed"});
}

}  // namespace
}  // namespace kavro::win32
