#include <QApplication>
#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "qt/form1.h"
#include "qt/graphical_session.h"
#include "qt/look.h"

int main(int argc, char** argv) {
    // Any argument asks for the command line, which opens no window.
    if (argc > 1) return kavro::RunCommandLine(argc, argv);

    std::string problem;
    if (!kavro::GraphicalSessionAvailable(problem)) {
        std::fprintf(stderr, "kavro: %s\n", problem.c_str());
        return 1;
    }
    kavro::ChooseWindowPlatform();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVRO"));
    // The desktop matches the windows to the installed entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVRO_APP_ID));
    kavro::ApplyProgramLook();

    Form1 form;
    form.show();
    return QApplication::exec();
}
