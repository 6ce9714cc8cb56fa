#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "qt/form1.h"
#include "qt/graphical_session.h"
#include "qt/look.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    // Qt's own options open the windows as usual; any other argument is the
    // command line's, which opens no window.
    const std::vector<std::string> ownArguments = kavro::WithoutToolkitOptions(arguments);
    if (ownArguments.size() > 1) {
        std::vector<char*> commandLine;
        for (const std::string& argument : ownArguments) {
            commandLine.push_back(const_cast<char*>(argument.c_str()));
        }
        return kavro::RunCommandLine(static_cast<int>(commandLine.size()), commandLine.data());
    }

    std::string problem;
    if (!kavro::GraphicalSessionAvailable(arguments, problem)) {
        std::fprintf(stderr, "kavro: %s\n", problem.c_str());
        return 1;
    }
    for (std::string& argument : kavro::WindowPlatformArguments(arguments)) {
        arguments.push_back(std::move(argument));
    }
    std::vector<char*> applicationArguments;
    for (std::string& argument : arguments) applicationArguments.push_back(argument.data());
    int applicationArgc = static_cast<int>(applicationArguments.size());

    QApplication app(applicationArgc, applicationArguments.data());
    QApplication::setApplicationName(QStringLiteral("KAVRO"));
    // The desktop matches the windows to the installed entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVRO_APP_ID));
    kavro::DeclineSessionRestore(app);
    kavro::ApplyProgramLook();

    Form1 form;
    form.show();
    return QApplication::exec();
}
