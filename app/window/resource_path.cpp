#include "resource_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

} // namespace velkor
