#pragma once

#include <QString>

namespace velkor {

// Display symbols to operators, Turkish number notation to plain decimal notation.
QString normalize_expression(const QString& expression);

// One number run such as "1.234,5" rewritten as plain decimal text ("1234.5").
QString normalize_number(const QString& run);

} // namespace velkor
