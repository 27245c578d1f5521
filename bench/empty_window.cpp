// The yardstick for start-up: a bare Qt Widgets window with a line edit and a label, built the
// way the calculator is.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QLabel(QStringLiteral("0")));
    window.resize(1040, 660);
    window.show();
    return app.exec();
}
