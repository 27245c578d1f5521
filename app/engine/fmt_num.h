#pragma once

#include "exact_real.h"
#include "value.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// The display text of a value in Turkish notation ("1.234,5"); fails for a whole number of
// more than MAX_DISPLAY_DIGITS digits.
Outcome<QString> format_number(const Value& value, int precision = 12);
// The same text appended to `out` as UTF-8 (where a batch writes bytes, without a QString); the
// failure instead, `out` then unchanged.
std::optional<Failure> append_number(const Value& value, std::string& out, int precision = 12);
// The same, throwing EvaluationError instead.
QString fmt_num(const Value& value, int precision = 12);

constexpr std::size_t MAX_DISPLAY_DIGITS = 4300;

// What fmt_num shows, without grouping and with "." as the decimal point ("1234.5", "inf"): the
// form other programs read. A whole number gives all its digits.
QString plain_number(const Value& value, int precision = 12);
// A finite real's plain text by its quick forms (a whole number below 2^62, a short decimal)
// into `out` (48 characters): its length, or 0 where the general forms are needed. The general
// forms alone, which every real could take, are its twin.
std::size_t quick_plain_real(double x, int precision, char* out);
std::string plain_real_by_rules(double x, int precision = 12);
// Plain decimal text ("-1234567.5") in Turkish notation ("-1.234.567,5").
QString turkish_notation(std::string_view plain);
// The shortest digits that read back as x, in Turkish notation; below 1e-6 and above 1e15 in
// exponent form ("1,6·10⁻¹⁹").
QString shortest_turkish(double x);
// d1,d2d3…·10^e in Turkish notation with a superscript exponent.
QString scientific_turkish(const DecimalDigits& d);

} // namespace velkor
