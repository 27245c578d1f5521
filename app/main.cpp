#include "main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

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
    QApplication::setStyle(QStringLiteral("Fusion"));
    QMainWindow window;
    window.setWindowTitle(APP_NAME + u' ' + APP_VERSION);
    window.show();
    return app.exec();
}

} // namespace velkor
