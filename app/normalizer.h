#pragma once

#include "outcome.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// Display symbols to operators, Turkish number notation to plain decimal notation; white space
// at both ends removed.
std::u32string normalize_code_points(std::u32string_view expression);
// The same for a text already trimmed, taken over rather than copied.
std::u32string normalize_trimmed(std::u32string text);
// Where a replacement put its text: output [out_begin, out_begin + length) came from the one
// symbol at input position `in`.
struct Replaced {
    std::uint32_t out_begin;
    std::uint32_t length;
    std::uint32_t in;
};

// Room on the stack for the normalised text of a short line: most lines need no heap.
struct ShortNormalized {
    static constexpr std::size_t TYPED = 360; // UTF-16 units of the trimmed text, at most
    // A replaced symbol grows to at most five code points ("%" is "*0.01"); rewriting numbers
    // never lengthens a text.
    std::array<char32_t, 5 * TYPED> widened;
    std::array<char32_t, 5 * TYPED> text;
    std::array<Replaced, TYPED> replaced; // the symbols replaced, in order
    std::size_t replacements = 0;
    std::size_t typed_size = 0; // code points of the trimmed text
    std::size_t size = 0;       // code points after replacing
    bool rewritten = false;     // a number was rewritten too

    // Where code points [begin, end) of the normalised text came from in the trimmed text, as
    // normalized_origins places them; none when a number was rewritten (then ask it).
    std::optional<Place> typed_place(Place normalized) const;
};
// normalize_trimmed for a trimmed text of at most TYPED units without surrogates, written into
// `room` (the view points there); none for any other text.
std::optional<std::u32string_view> normalize_short(QStringView trimmed, ShortNormalized& room);
// For each code point normalize_trimmed gives, the code points of `text` it came from (every
// character of a rewritten number stands for the whole typed number). Built only to place a
// failure, or a reading, in what was typed.
std::vector<Place> normalized_origins(std::u32string text);
// Where the number runs normalize_trimmed rewrites lie in `text`: each a digit followed by digits,
// "." and ",", as typed (symbols do not change them).
std::vector<Place> number_runs(std::u32string text);
QString normalize_expression(const QString& expression);

// At most the length normalize_code_points would give, computed without building the text
// (every code point but digits and number separators survives, and every digit of a number run
// after its first non-zero one): an absurd line is refused before it is copied.
std::size_t least_normalized_length(QStringView text);
// The same, counted piece by piece as a text arrives (a line read in chunks).
class LeastLength {
public:
    void add(QStringView piece);
    std::size_t length() const { return length_; }

private:
    std::size_t length_ = 0;
    std::size_t spaces_ = 0;   // white space after the last counted character
    bool started_ = false;     // past the leading white space
    bool significant_ = false; // in a number run, past its first non-zero digit
};
// How many UTF-16 units of white space the text starts with (what trimming drops in front).
inline qsizetype leading_white_space(QStringView text) {
    return text.trimmed().constData() - text.constData();
}
// The text without white space at its ends, as code points (a lone surrogate becomes U+FFFD).
std::u32string trimmed_code_points(QStringView text);

// One number run such as "1.234,5" rewritten as plain decimal text ("1234.5").
std::string normalize_number(std::string_view run);

} // namespace velkor
