#include "win32/program.h"

#include <cstdio>

#include "win32/form1.h"
#include "win32/form2.h"
#include "win32/frm_about.h"
#include "win32/system_error.h"
#include "win32/wide_text.h"

namespace kavro::win32 {

Program::Program(Hooks hooks) : hooks_(std::move(hooks)) {}

Program::~Program() {
    // The owned dialog goes before its owner.
    ending_ = true;
    frmAbout_.reset();
    form2_.reset();
    form1_.reset();
    released_.clear();
    programWindow_.reset();
}

namespace {

// Posted to the program's window: a message is waiting to be shown.
constexpr UINT ShowPendingMessageMessage = WM_APP + 1;
// Posted to the program's window: released windows are waiting to be deleted.
constexpr UINT DeleteReleasedMessage = WM_APP + 3;

}  // namespace

template <typename Window>
void Program::Release(std::unique_ptr<Window>& window) {
    if (!window) return;
    released_.push_back(std::move(window));
    // Without the program's window they stay until the program ends.
    if (programWindow_) PostMessageW(programWindow_.get(), DeleteReleasedMessage, 0, 0);
}

void Program::DeleteReleased() {
    // A window whose handler runs now (a modal loop inside it took this
    // message) waits for the next release, or the program's end.
    std::erase_if(released_,
                  [](const std::unique_ptr<FormWindow>& window) { return !window->Handling(); });
}

std::string Program::CreateProgramWindow() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    constexpr wchar_t ClassName[] = L"KavroProgram";
    WNDCLASSEXW windowClass{};
    if (!GetClassInfoExW(instance, ClassName, &windowClass)) {
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ProgramWindowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = ClassName;
        if (RegisterClassExW(&windowClass) == 0) {
            return DescribeFailure("the window class KavroProgram could not be registered",
                                   GetLastError());
        }
    }
    // Never shown: a tool window, so that it takes no place in Alt+Tab.
    programWindow_.reset(CreateWindowExW(WS_EX_TOOLWINDOW, ClassName, L"KAVRO", WS_POPUP, 0, 0, 0,
                                         0, nullptr, nullptr, instance, nullptr));
    if (!programWindow_) {
        return DescribeFailure("the program's message window could not be created", GetLastError());
    }
    SetWindowLongPtrW(programWindow_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return {};
}

LRESULT CALLBACK Program::ProgramWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Program*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self != nullptr && message == ShowPendingMessageMessage) {
        self->ShowPendingMessage();
        return 0;
    }
    if (self != nullptr && message == DeleteReleasedMessage) {
        self->DeleteReleased();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Program::ShowMessageSoon(HWND owner, std::string text, std::string title) {
    // Asked again while the message is up (its owner is disabled then, so
    // only a click posted to it can ask): the message already says it.
    if (messageShown_) return;
    pendingMessage_ = PendingMessage{owner, std::move(text), std::move(title)};
    if (!programWindow_ || !PostMessageW(programWindow_.get(), ShowPendingMessageMessage, 0, 0)) {
        ShowPendingMessage();
    }
}

void Program::ShowPendingMessage() {
    if (!pendingMessage_) return;
    const PendingMessage message = std::move(*pendingMessage_);
    pendingMessage_.reset();
    if (!IsWindow(message.owner)) return;
    messageShown_ = true;
    if (hooks_.ShowMessage) {
        hooks_.ShowMessage(message.text, message.title);
    } else {
        MessageBoxW(message.owner, Widen(message.text).c_str(), Widen(message.title).c_str(),
                    MB_OK);
    }
    messageShown_ = false;
}

void Program::Beep() const {
    if (hooks_.Beep) {
        hooks_.Beep();
    } else {
        MessageBeep(MB_OK);
    }
}

std::string Program::Start(int showCommand) {
    if (std::string failure = CreateProgramWindow(); !failure.empty()) return failure;
    std::string failure;
    form1_ = Form1::Load(*this, failure);
    if (!form1_) return failure;
    form1_->Show(showCommand);
    return {};
}

int Program::Run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

bool Program::PreTranslate(MSG& message) {
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root == nullptr) return false;
    for (const FormWindow* window : {static_cast<const FormWindow*>(form1_.get()),
                                     static_cast<const FormWindow*>(frmAbout_.get()),
                                     static_cast<const FormWindow*>(form2_.get())}) {
        if (window != nullptr && window->Hwnd() == root) return IsDialogMessageW(root, &message);
    }
    return false;
}

Form1* Program::MainWindow() const { return mainWindowClosed_ ? nullptr : form1_.get(); }
FrmAbout* Program::AboutDialog() const { return frmAbout_.get(); }
Form2* Program::Statistics() const { return form2_.get(); }

void Program::ShowAbout() {
    if (frmAbout_) {
        frmAbout_->BringToFront();
        return;
    }
    // Owned by the program's hidden window, not by the main window: Windows
    // keeps an owned window above its owner, and the larger dialog would
    // bury the main window. Owned, it has no taskbar button; it stays in
    // Alt+Tab, and outlives the main window.
    std::string failure;
    frmAbout_ = FrmAbout::Load(
        *this, programWindow_ ? programWindow_.get() : (form1_ ? form1_->Hwnd() : nullptr),
        failure);
    if (!frmAbout_) return Fail(failure);
    frmAbout_->Show();
}

void Program::ShowStatistics() {
    if (form2_) {
        form2_->BringToFront();
        return;
    }
    const HWND mainWindow = MainWindow() != nullptr ? MainWindow()->Hwnd() : nullptr;
    std::string failure;
    form2_ = Form2::Load(*this, mainWindow, failure);
    if (!form2_) return Fail(failure);
    form2_->Show(mainWindow);
}

void Program::Exit(int exitCode) {
    ending_ = true;
    // EXIT's own handler is running: the windows close now, and their
    // objects go once it has returned. The owned dialog goes before its owner.
    for (FormWindow* window :
         {static_cast<FormWindow*>(frmAbout_.get()), static_cast<FormWindow*>(form2_.get()),
          static_cast<FormWindow*>(form1_.get())}) {
        if (window != nullptr) window->Destroy();
    }
    Release(frmAbout_);
    Release(form2_);
    Release(form1_);
    if (hooks_.Quit) {
        hooks_.Quit(exitCode);
    } else {
        PostQuitMessage(exitCode);
    }
}

void Program::Fail(const std::string& failure) {
    std::fprintf(stderr, "kavro: %s\n", failure.c_str());
    Exit(1);
}

void Program::MainWindowClosed() {
    mainWindowClosed_ = true;
    if (!AnyOpen()) {
        Exit(0);
        return;
    }
    ShowWindow(form1_->Hwnd(), SW_HIDE);
}

bool Program::AnyOpen() const { return (form1_ && !mainWindowClosed_) || frmAbout_ || form2_; }

void Program::EndIfNoneOpen() {
    if (ending_ || AnyOpen()) return;
    Exit(0);
}

void Program::WindowDestroyed(FormWindow& window) {
    if (ending_) return;
    // The window's object goes with its window; a later showing loads anew.
    if (&window == frmAbout_.get()) {
        Release(frmAbout_);
        // Its owner, the program's hidden window, cannot take the activation
        // back: the main window, where INFO was pressed, takes it.
        if (form1_ && !mainWindowClosed_) SetForegroundWindow(form1_->Hwnd());
    } else if (&window == form2_.get()) {
        Release(form2_);
    } else if (&window == form1_.get()) {
        Release(form1_);
        mainWindowClosed_ = true;
    }
    EndIfNoneOpen();
}

}  // namespace kavro::win32
