// The main of every window test: one QApplication, with the program's own
// look, for all the tests of the executable.
#include <gtest/gtest.h>

#include <QApplication>

#include "qt/look.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kavro::ApplyProgramLook();
    return RUN_ALL_TESTS();
}
