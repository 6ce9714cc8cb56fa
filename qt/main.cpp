#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "forms/form1.h"
#include "qt/display_watch.h"
#include "qt/form1.h"
#include "qt/graphical_session.h"
#include "qt/look.h"
#include "qt/platform_plugins.h"
#include "qt/reader_arrival.h"
#include "qt/title_bar.h"
#include "qt/warm_up.h"
#include "qt/window_placement.h"
#include "qt/windows_on_screens.h"

namespace {

// The arguments as main() passes them: pointers into `arguments`, which
// must outlive them, ending in a null pointer.
std::vector<char*> AsArgv(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    // Qt's own options open the windows as usual; any other argument is the
    // command line's, which opens no window.
    std::vector<std::string> ownArguments = kavro::WithoutToolkitOptions(arguments);
    if (ownArguments.size() > 1) {
        std::vector<char*> commandLine = AsArgv(ownArguments);
        return kavro::RunCommandLine(static_cast<int>(ownArguments.size()), commandLine.data());
    }

    const kavro::AnsweringDisplays displays = kavro::ProbeDisplays();
    kavro::WarmUp warmUp;
    const kavro::WindowPlatform platform =
        kavro::ChooseWindowPlatform(arguments, displays, kavro::InstalledPlatforms());
    if (!platform.available) {
        std::fprintf(stderr, "kavro: %s\n", platform.problem.c_str());
        return 1;
    }
    if (!platform.note.empty()) std::fprintf(stderr, "kavro: %s\n", platform.note.c_str());
    arguments.insert(arguments.end(), platform.arguments.begin(), platform.arguments.end());
    std::vector<char*> applicationArguments = AsArgv(arguments);
    int applicationArgc = static_cast<int>(arguments.size());

    QApplication app(applicationArgc, applicationArguments.data());
    kavro::WatchDisplayConnection(QGuiApplication::platformName().toStdString());
    QApplication::setApplicationName(QStringLiteral("KAVRO"));
    // The desktop matches the windows to the installed entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVRO_APP_ID));
    kavro::DeclineSessionRestore(app);
    kavro::KeepWindowsOnScreens(app);
    kavro::TellArrivingReadersTheFocus();
    kavro::ApplyProgramLook();
    warmUp.ListFaces();
    kavro::DrawTitleBars(
        kavro::ProgramDrawsTitleBars(QGuiApplication::platformName().toStdString(), displays));

    Form1 form;
    warmUp.FirstWindowMade();
    kavro::ShowPlaced(form, kavro::forms::form1::Form, nullptr);
    return QApplication::exec();
}
