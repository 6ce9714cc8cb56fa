#include <QApplication>

#include "app/form1.h"
#include "ui/look.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVRO"));
    kavro::ApplyProgramLook();

    Form1 form;
    form.show();
    return QApplication::exec();
}
