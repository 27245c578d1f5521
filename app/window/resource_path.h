#pragma once

#include <QString>

namespace velkor {

// Full path of a data file such as "assets/velkor_calculator.ico".
QString resource_path(const QString& relative_path);

} // namespace velkor
