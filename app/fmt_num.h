#pragma once

#include "value.h"

#include <QString>

namespace velkor {

// The display text of a value in Turkish notation ("1.234,5"); fails for a whole number of
// more than MAX_DISPLAY_DIGITS digits.
Outcome<QString> format_number(const Value& value, int precision = 12);
// The same, throwing EvaluationError instead.
QString fmt_num(const Value& value, int precision = 12);

constexpr std::size_t MAX_DISPLAY_DIGITS = 4300;

} // namespace velkor
