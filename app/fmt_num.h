#pragma once

#include "value.h"

#include <QString>

namespace velkor {

// The display text of a value in Turkish notation ("1.234,5"); throws EvaluationError for a
// whole number of more than MAX_DISPLAY_DIGITS digits.
QString fmt_num(const Value& value, int precision = 12);

constexpr std::size_t MAX_DISPLAY_DIGITS = 4300;

} // namespace velkor
