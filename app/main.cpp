#include "main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "display_messages.h"
#include "velkor_calculator.h"

namespace velkor {

QString resource_path(const QString& relative_path) {
    // Beside the program (the build tree), or installed: <prefix>/bin/../share/velkor_calculator.
    // Nowhere else: a folder named at build time may be gone, or writable by someone else.
    const QDir app_dir(QCoreApplication::applicationDirPath());
    const QString base = QFileInfo::exists(app_dir.filePath(QStringLiteral("assets")))
                             ? app_dir.path()
                             : app_dir.filePath(QStringLiteral("../" VELKOR_DATA_DIR));
    return QDir::cleanPath(QDir(base).filePath(relative_path));
}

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
