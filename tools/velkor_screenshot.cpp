// Renders the main window offscreen to a PNG, as a user would see it:
//   velkor_screenshot out.png [expression] [--calculate]
#include "app/main.h"
#include "app/velkor_calculator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(velkor::APP_NAME);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "kullanım: velkor_screenshot çıktı.png [ifade] [--calculate]\n");
        return 2;
    }
    velkor::VelkorCalculator window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    if (args.size() > 2) QTest::keyClicks(window.expression, args[2]);
    if (args.contains(QStringLiteral("--calculate"))) window.calculate();
    QApplication::processEvents();
    return window.grab().save(args[1]) ? 0 : 1;
}
