#pragma once

#include <QChar>
#include <cstddef>

// Character classes shared by the normaliser and the tokenizer.
namespace velkor {

inline bool is_ascii_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The white space the tokenizer passes over between tokens.
inline bool is_blank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\f';
}

// A sign as typed: "+", "-" or the display minus (normalising makes it "-").
inline bool is_sign(char32_t c) {
    return c == U'+' || c == U'-' || c == U'\u2212';
}

// One past an exponent that starts at `e` ("e" or "E", a sign, digits), or `e` where none
// starts; `at(k)` is the code point at k < end. One rule for the typed and the normalised text.
template <class At> std::size_t exponent_end(std::size_t e, std::size_t end, At at) {
    if (e >= end || (at(e) != U'e' && at(e) != U'E')) return e;
    std::size_t digits = e + 1;
    if (digits < end && is_sign(at(digits))) ++digits;
    if (digits >= end || !is_ascii_digit(at(digits))) return e;
    while (digits < end && is_ascii_digit(at(digits)))
        ++digits;
    return digits;
}

// Letters in the Unicode sense, or "_": what may start a name.
inline bool is_name_start(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_Letter:
        return true;
    default:
        return false;
    }
}

// What may continue a name: also digits, combining marks and connectors.
inline bool is_name_part(char32_t c) {
    if (c < 0x80) return is_name_start(c) || is_ascii_digit(c);
    if (is_name_start(c)) return true;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Number_DecimalDigit:
    case QChar::Punctuation_Connector:
        return true;
    default:
        return false;
    }
}

} // namespace velkor
