#include <QApplication>

#include "app/form1.h"
#include "cli/command_line.h"
#include "ui/look.h"

int main(int argc, char** argv) {
    // Any argument asks for the command line, which opens no window.
    if (argc > 1) return kavro::RunCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVRO"));
    kavro::ApplyProgramLook();

    Form1 form;
    form.show();
    return QApplication::exec();
}
