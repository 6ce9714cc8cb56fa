// A bare Qt window the size of KAVRO's main window: what start-up to the
// first mapped window costs a Qt program that does nothing of its own.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(312, 228);
    window.show();
    return QApplication::exec();
}
