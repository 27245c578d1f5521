#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velkor {

// Display symbols to operators, Turkish number notation to plain decimal notation; white space
// at both ends removed.
std::u32string normalize_code_points(std::u32string_view expression);
QString normalize_expression(const QString& expression);

// One number run such as "1.234,5" rewritten as plain decimal text ("1234.5").
std::string normalize_number(std::string_view run);

} // namespace velkor
