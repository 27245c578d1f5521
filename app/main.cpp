#include "main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "velkor_calculator.h"

namespace velkor {

QString resource_path(const QString& relative_path) {
    // Installed: <prefix>/bin/../share/velkor_calculator; from the build tree: the source tree.
    const QDir app_dir(QCoreApplication::applicationDirPath());
    const QString installed = app_dir.filePath(QStringLiteral("../" VELKOR_DATA_DIR));
    const QString base = QFileInfo::exists(installed + QStringLiteral("/assets"))
                             ? installed
                             : QStringLiteral(VELKOR_SOURCE_DIR);
    return QDir::cleanPath(QDir(base).filePath(relative_path));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(APP_NAME);
    QGuiApplication::setDesktopFileName(QStringLiteral("velkor_calculator"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    VelkorCalculator window;
    window.show();
    return app.exec();
}

} // namespace velkor
