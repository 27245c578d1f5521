#pragma once

#include "outcome.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// Display symbols to operators, Turkish number notation to plain decimal notation; white space
// at both ends removed, and one "=" at the end ("2+3=", as on a desk calculator). A "%" before
// a number is that number per cent: "%18" reads as "18%".
std::u32string normalize_code_points(std::u32string_view expression);
// The same for a text already trimmed, taken over rather than copied.
std::u32string normalize_trimmed(std::u32string text);
// Where a replacement put its text: output [out_begin, out_begin + length) came from the one
// symbol at input position `in`, and the input goes on at `resume` after it (in + 1, but for
// a "%" before a number, which is dropped there and put back, as "*0.01", behind the number).
struct Replaced {
    std::uint32_t out_begin;
    std::uint32_t length;
    std::uint32_t in;
    std::uint32_t resume;
};

// Room on the stack for the normalised text of a short line: most lines need no heap.
struct ShortNormalized {
    static constexpr std::size_t TYPED = 360; // UTF-16 units of the trimmed text, at most
    // A replaced symbol grows to at most five code points ("%" is "*0.01"); rewriting numbers
    // never lengthens a text. `text` holds the widened line first, then the normalised one.
    std::array<char32_t, 5 * TYPED> widened;
    std::array<char32_t, 5 * TYPED> text;
    // The symbols replaced, in order: at most one for each typed code point (a "%" before a
    // number takes two, and the number at least one code point that takes none).
    std::array<Replaced, TYPED> replaced;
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
// Where normalised code points [begin, end) came from, given `origin(i)` of each: from the
// first typed code point any of them came from to one past the last (the "*0.01" of "%50"
// stands for the number behind it too). An empty span is the position of its begin.
template <class Origin> Place typed_span(Place normalized, Origin origin) {
    Place span = origin(normalized.begin);
    if (normalized.end <= normalized.begin) return {span.begin, span.begin};
    for (std::size_t i = normalized.begin + 1; i < normalized.end; ++i) {
        const Place at = origin(i);
        span = {std::min(span.begin, at.begin), std::max(span.end, at.end)};
    }
    return span;
}
QString normalize_expression(const QString& expression);

// The "%" signs of a trimmed text as the normaliser reads them: each stands before its number
// ("%18", the number at `number`) or after one ("18%").
struct PercentSign {
    std::size_t at;
    bool before_number;
    Place number; // the number it stands before, as typed; empty after one
};
// All that explaining a trimmed text asks of the normaliser, from one read of it.
struct Normalized {
    std::u32string text;        // as normalize_trimmed gives it
    std::vector<Place> origins; // as normalized_origins gives them
    // The number runs normalize_trimmed rewrites, as typed: each a digit followed by digits,
    // "." and "," (symbols do not change them).
    std::vector<Place> runs;
    std::vector<PercentSign> percent_signs;
};
Normalized normalize_in_full(std::u32string_view trimmed);
// How many texts this thread has normalised into a string of their own (normalize_trimmed,
// normalize_in_full; not normalize_short, on the stack, where every typed line passes): a test
// counts the reads one explanation takes.
std::size_t normalizer_entries();

// At most the length normalize_code_points would give, computed without building the text
// (every code point but digits and number separators survives, and every digit of a number run
// after its first non-zero one): an absurd line is refused before it is copied.
std::size_t least_normalized_length(QStringView text);
// The same, counted piece by piece as a text arrives (a line read in chunks).
class LeastLength {
public:
    void add(QStringView piece);
    // A final "=" is dropped by normalising: not counted.
    std::size_t length() const { return length_ - equals_; }

private:
    std::size_t length_ = 0;
    std::size_t equals_ = 0;   // what a final "=" and the white space before it added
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
// The same by the general rules alone, without the one-pass shortcut for the commonest runs
// (Turkish grouping with a decimal comma, dots in threes) that normalize_number takes first.
std::string normalize_number_by_rules(std::string_view run);

} // namespace velkor
