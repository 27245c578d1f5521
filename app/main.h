#pragma once

#include <QString>

namespace velkor {

inline const QString APP_NAME = QStringLiteral("Velkor Profesyonel Hesap Makinesi");
inline const QString APP_VERSION = QStringLiteral("V2.9.1.1");
inline const QString APP_SITE = QStringLiteral("www.velkor.com.tr");
inline const QString APP_COPYRIGHT = QStringLiteral("© 2026 Velkor Yazılım. Tüm hakları saklıdır.");

// Full path of a data file such as "assets/velkor_calculator.ico".
QString resource_path(const QString& relative_path);

int main(int argc, char* argv[]);

} // namespace velkor
