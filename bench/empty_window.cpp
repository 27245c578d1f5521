// The yardstick for start-up: an empty Qt Widgets window, built the way the calculator is.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QWidget window;
    window.resize(1040, 660);
    window.show();
    return app.exec();
}
