#pragma once

#include <QString>

// Who the program is: its name, version, site and notice, for the window, velkor_eval and the
// package alike. Nothing here reaches into the engine or the window.
namespace velkor {

inline const QString APP_NAME = QStringLiteral("Velkor Profesyonel Hesap Makinesi");
inline const QString APP_VERSION = QStringLiteral("V2.9.1.1");
inline const QString APP_SITE = QStringLiteral("www.velkor.com.tr");
inline const QString APP_COPYRIGHT = QStringLiteral("© 2026 Velkor Yazılım. Tüm hakları saklıdır.");

} // namespace velkor
