#include "main.h"

#include "display_messages.h"
#include "identity.h"
#include "velkor_calculator.h"

#include <QApplication>
#include <cstdio>

namespace velkor {

int main(int argc, char* argv[]) {
    // Without any display Qt would print its own English text and abort with a core dump.
    if (!display_messages::has_display(argc, argv)) {
        std::fputs(display_messages::no_display().toUtf8().constData(), stderr);
        return 1;
    }
    display_messages::hold_while_starting(argc, argv);
    QApplication app(argc, argv);
    display_messages::report_while_running();
    QApplication::setApplicationName(APP_NAME);
    QGuiApplication::setDesktopFileName(QStringLiteral("velkor_calculator"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    VelkorCalculator window;
    window.show();
    return app.exec();
}

} // namespace velkor
