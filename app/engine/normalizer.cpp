#include "normalizer.h"

#include "characters.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace velkor {
namespace {

// Counted for tests only; per thread, so that tests running in parallel threads do not mix.
[[gnu::tls_model("initial-exec")]] thread_local std::size_t entries = 0;

// Every piece after the first has exactly three digits: "1.234.567".
bool grouped_in_threes(std::string_view token) {
    std::size_t digits = 0;
    bool after_dot = false;
    for (char c : token) {
        if (c != '.') {
            ++digits;
            continue;
        }
        if (after_dot && digits != 3) return false;
        after_dot = true;
        digits = 0;
    }
    return !after_dot || digits == 3;
}

// The two commonest separated runs in one pass: Turkish grouping with a decimal comma
// ("12.500,75", "0,5"; dots, if any, only before the one comma) and dots grouping in threes
// ("1.500"). Their length in `out`, or none for every other run.
std::optional<std::size_t> rewrite_common_number(std::string_view run, char* out) {
    std::size_t n = 0;
    std::size_t piece = 0; // digits since the last dot or the start
    std::size_t whole_digits = 0;
    bool dot = false;
    bool comma = false;
    bool threes = true;
    for (const char c : run) {
        if (c == '.') {
            if (comma) return std::nullopt;
            threes = threes && (!dot || piece == 3);
            dot = true;
            piece = 0;
        } else if (c == ',') {
            if (comma) return std::nullopt;
            comma = true;
            out[n++] = '.';
        } else {
            out[n++] = c;
            ++piece;
            whole_digits += !comma;
        }
    }
    // Trailing separators, leading zeros and the other groupings are the general rules' work.
    if (run.back() == '.' || run.back() == ',') return std::nullopt;
    if (run.front() == '0' && (whole_digits > 1 || !comma)) return std::nullopt;
    if (!comma && !(threes && piece == 3)) return std::nullopt;
    return n;
}

// One number run rewritten into `out` (as long as the run at least), returning its length:
// the grouping read, leading zeros dropped, trailing separators kept. Nothing is allocated: it
// runs for every number of every line.
std::size_t rewrite_by_rules(std::string_view run, char* out);

std::size_t rewrite_number(std::string_view run, char* out) {
    if (const auto common = rewrite_common_number(run, out)) return *common;
    return rewrite_by_rules(run, out);
}

// The general rules, for every run.
std::size_t rewrite_by_rules(std::string_view run, char* out) {
    const auto token_end = run.find_last_not_of(".,") + 1; // a run starts with a digit
    const std::string_view token = run.substr(0, token_end);
    const bool has_dot = token.find('.') != std::string_view::npos;
    const auto last_comma = token.rfind(',');
    const bool has_comma = last_comma != std::string_view::npos;
    const bool thousands = has_dot && !has_comma && grouped_in_threes(token);
    // The grouping read, into out: "1.234,5" is 1234.5, "1,234,567" 1234.567, "1.500" 1500.
    std::size_t n = 0;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '.') {
            if (!has_comma && !thousands) out[n++] = '.';
        } else if (c == ',') {
            if (has_dot || i == last_comma) out[n++] = '.';
        } else {
            out[n++] = c;
        }
    }
    // Leading zeros go; a whole part of zeros only becomes "0".
    const std::string_view grouped(out, n);
    const std::size_t point = std::min(grouped.find('.'), n);
    const std::size_t kept = std::min(grouped.find_first_not_of('0'), point);
    std::size_t length = 0;
    if (kept == point) out[length++] = '0'; // never past the zeros it replaces
    for (std::size_t i = kept == point ? point : kept; i < n; ++i)
        out[length++] = out[i];
    for (const char c : run.substr(token_end))
        out[length++] = c;
    return length;
}

struct Replacement {
    char32_t symbol;
    std::u32string_view text;
};

// Display symbols and their operators. One pass is enough: no replacement produces a
// character that another one replaces.
constexpr std::array<Replacement, 7> REPLACEMENTS = {{
    {U'×', U"*"},
    {U'÷', U"/"},
    {U'^', U"**"},
    {U'√', U"sqrt"},
    {U'\u2212', U"-"},
    {U'π', U"pi"},
    {U'%', U"*0.01"},
}};

const Replacement* replacement_of(char32_t c) {
    // Only "^" and "%" are ASCII: the table is searched for little else.
    if (c < 0x80 && c != U'^' && c != U'%') return nullptr;
    const auto r = std::find_if(REPLACEMENTS.begin(), REPLACEMENTS.end(),
                                [c](const Replacement& r) { return r.symbol == c; });
    return r == REPLACEMENTS.end() ? nullptr : &*r;
}

bool replaced(char32_t c) {
    return replacement_of(c) != nullptr;
}

// Without a separator, and without a zero that opens a run of digits ("007"), every number run
// stays as typed.
bool has_number_to_rewrite(std::u32string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'.' || c == U',') return true;
        if (c == U'0' && i + 1 < text.size() && is_ascii_digit(text[i + 1]) &&
            (i == 0 || !is_ascii_digit(text[i - 1])))
            return true;
    }
    return false;
}

// A typed line is read as UTF-16 (a short line, widened as it is read) or as code points.
char32_t code_at(QStringView text, std::size_t i) {
    return text[qsizetype(i)].unicode();
}
char32_t code_at(std::u32string_view text, std::size_t i) {
    return text[i];
}

// Where the expression ends: before one "=" at the end and the white space before it, unless
// that "=" ends a comparison ("==", "<=", ">=", "!=").
template <class Text> std::size_t expression_end(Text text) {
    const auto size = std::size_t(text.size());
    if (size == 0 || code_at(text, size - 1) != U'=') return size;
    std::size_t end = size - 1;
    while (end > 0 && QChar::isSpace(code_at(text, end - 1)))
        --end;
    const std::u32string_view comparisons = U"=<>!";
    if (end > 0 && comparisons.find(code_at(text, end - 1)) != std::u32string_view::npos)
        return size;
    return end;
}

// A "%" where an operand begins (at the start, after an operator, an opening bracket or a
// comma) stands before its number; anywhere else it follows one.
bool opens_operand(char32_t last_written) {
    return last_written == U'\0' ||
           std::u32string_view(U"+-*/(,").find(last_written) != std::u32string_view::npos;
}

// The number a "%" stands before, from `from` on: white space, a run of digits, "." and ","
// (its trailing separators apart, where an argument comma may be) and an exponent. Its ends,
// or none when no number follows.
struct PercentNumber {
    std::size_t end;      // where "*0.01" goes
    std::size_t run_end;  // past the trailing separators
    std::size_t sign = 0; // where an exponent's "−" stands, 0 for none
};
template <class Text>
std::optional<PercentNumber> number_after_percent(Text text, std::size_t end_of_text,
                                                  std::size_t from) {
    const auto at = [&](std::size_t k) { return code_at(text, k); };
    std::size_t i = from;
    while (i < end_of_text && is_blank(at(i)))
        ++i;
    const auto digit_at = [&](std::size_t k) { return k < end_of_text && is_ascii_digit(at(k)); };
    if (!digit_at(i) && !(i < end_of_text && at(i) == U'.' && digit_at(i + 1))) return std::nullopt;
    PercentNumber number{i, i};
    while (number.run_end < end_of_text &&
           (is_ascii_digit(at(number.run_end)) || at(number.run_end) == U'.' ||
            at(number.run_end) == U','))
        ++number.run_end;
    number.end = number.run_end;
    while (!is_ascii_digit(at(number.end - 1)))
        --number.end;
    // "%1." is "1.%": a point after the digits belongs to the number, a comma does not.
    if (number.end < number.run_end && at(number.end) == U'.') ++number.end;
    if (number.end < number.run_end) return number;
    const std::size_t exponent = exponent_end(number.end, end_of_text, at);
    if (exponent == number.end) return number;
    if (at(number.end + 1) == U'\u2212') number.sign = number.end + 1;
    number.end = number.run_end = exponent;
    return number;
}

// The display symbols of a trimmed text (UTF-16 or code points) replaced into `out` (a
// std::u32string, or room of five times the text's size), each replacement told to
// `record(out_begin, length, in, resume)`; false for UTF-16 with a surrogate, which is left to
// the code-point path. One pass is enough: no replacement produces a character that another
// one replaces. A "%" before a number moves behind it; a "%" with no number on either side
// stays, for the tokenizer to name.
template <class Text, class Out, class Record>
bool replace_symbols_into(Text text, Out& out, Record&& record) {
    const std::size_t end = expression_end(text);
    // The last character written, white space apart: asked for only at a "%".
    const auto last_written = [&out] {
        for (std::size_t k = out.size(); k > 0; --k)
            if (!is_blank(out[k - 1])) return char32_t(out[k - 1]);
        return U'\0';
    };
    for (std::size_t i = 0; i < end; ++i) {
        const char32_t c = code_at(text, i);
        if (c < 0x80 && c != U'%' && c != U'^') {
            out.push_back(c);
            continue;
        }
        if constexpr (std::is_same_v<Text, QStringView>)
            if (QChar::isSurrogate(c)) return false;
        const bool before_number = c == U'%' && opens_operand(last_written());
        if (before_number) {
            if (const auto number = number_after_percent(text, end, i + 1)) {
                // After a comma ("8,%50") a blank keeps the number from joining the digits
                // before it: the comma separates.
                const bool apart = out.size() > 0 && out[out.size() - 1] == U',';
                record(out.size(), apart, i, i + 1);
                if (apart) out.push_back(U' ');
                for (std::size_t k = i + 1; k < number->end; ++k) {
                    if (k == number->sign) record(out.size(), 1, k, k + 1);
                    out.push_back(k == number->sign ? U'-' : code_at(text, k));
                }
                record(out.size(), 5, i, number->end);
                out.append(U"*0.01");
                for (std::size_t k = number->end; k < number->run_end; ++k)
                    out.push_back(code_at(text, k));
                i = number->run_end - 1;
                continue;
            }
        }
        const Replacement* r = before_number ? nullptr : replacement_of(c);
        if (!r) {
            out.push_back(c);
            continue;
        }
        record(out.size(), r->text.size(), i, i + 1);
        out.append(r->text);
    }
    return true;
}

// Without a symbol to replace the text is handed on as it is, not copied.
std::u32string replace_symbols(std::u32string text, std::vector<Replaced>* where = nullptr) {
    if (std::none_of(text.begin(), text.end(), replaced) &&
        expression_end(std::u32string_view(text)) == text.size())
        return text;
    std::u32string out;
    out.reserve(text.size() + 8);
    replace_symbols_into(
        std::u32string_view(text), out,
        [where](std::size_t at, std::size_t length, std::size_t in, std::size_t resume) {
            if (where)
                where->push_back({std::uint32_t(at), std::uint32_t(length), std::uint32_t(in),
                                  std::uint32_t(resume)});
        });
    return out;
}

// The input position of output position i of replace_symbols.
std::size_t before_replacing(std::span<const Replaced> where, std::size_t i) {
    std::size_t shift_in = 0, shift_out = 0; // input and output positions of the last jump's end
    for (const Replaced& r : where) {
        if (i < r.out_begin) break;
        if (i < r.out_begin + r.length) return r.in;
        shift_out = r.out_begin + r.length;
        shift_in = r.resume;
    }
    return shift_in + (i - shift_out);
}

// One past the input position of output position i's last source: a "%" put back behind its
// number stands for the number too.
std::size_t end_before_replacing(std::span<const Replaced> where, std::size_t i) {
    std::size_t shift_in = 0, shift_out = 0;
    for (const Replaced& r : where) {
        if (i < r.out_begin) break;
        if (i < r.out_begin + r.length) return r.resume;
        shift_out = r.out_begin + r.length;
        shift_in = r.resume;
    }
    return shift_in + (i - shift_out) + 1;
}

// A text written into room of a known size: on the stack for a short line.
struct FixedText {
    char32_t* data;
    std::size_t length = 0;
    std::size_t size() const { return length; }
    char32_t operator[](std::size_t i) const { return data[i]; }
    void push_back(char32_t c) { data[length++] = c; }
    void append(const char32_t* first, const char32_t* last) {
        length = std::size_t(std::copy(first, last, data + length) - data);
    }
    void append(std::u32string_view text) { append(text.data(), text.data() + text.size()); }
};

// Rewrites the number runs into `Out` (a std::u32string, or FixedText with room for the whole
// text: rewriting never lengthens it); names, exponents and literals that start with "." stay
// as typed.
template <class Out> class NumberRewriter {
public:
    // With `origins`, the input span of each output code point is recorded there; with `runs`,
    // the span of each number run (digits, "." and ",") as typed.
    NumberRewriter(std::u32string_view text, Out& out, std::vector<Place>* origins = nullptr,
                   std::vector<Place>* runs = nullptr)
        : text_(text), origins_(origins), runs_(runs), out_(out) {}

    void run() {
        while (pos_ < text_.size()) {
            const char32_t c = text_[pos_];
            if (is_name_start(c))
                copy_while(is_name_part);
            else if (is_ascii_digit(c))
                rewrite_number_run();
            else if (c == U'.' && is_digit_at(pos_ + 1))
                copy_fraction_literal();
            else
                copy_one();
        }
    }

private:
    bool is_digit_at(std::size_t i) const { return i < text_.size() && is_ascii_digit(text_[i]); }

    [[gnu::always_inline]] void put(char32_t c, Place from) {
        out_.push_back(c);
        if (origins_) origins_->push_back(from);
    }
    [[gnu::always_inline]] void copy_one() {
        put(text_[pos_], {pos_, pos_ + 1});
        ++pos_;
    }

    template <typename Pred> void copy_while(Pred pred) {
        do
            copy_one();
        while (pos_ < text_.size() && pred(text_[pos_]));
    }

    // An exponent after a number keeps its digits as typed: 1e308 stays 1e308.
    void copy_exponent() {
        if (pos_ >= text_.size() || (text_[pos_] | 0x20) != U'e') return; // most numbers
        const std::size_t end =
            exponent_end(pos_, text_.size(), [this](std::size_t k) { return text_[k]; });
        while (pos_ < end)
            copy_one();
    }

    void rewrite_number_run() {
        const std::size_t first = pos_;
        // Zeros that open a run are never kept, and an absurd line may hold millions of them.
        while (pos_ + 1 < text_.size() && text_[pos_] == U'0' && text_[pos_ + 1] == U'0')
            ++pos_;
        // Most runs are plain digits, which stay as typed: copy them without rewriting.
        std::size_t end = pos_;
        while (end < text_.size() && is_ascii_digit(text_[end]))
            ++end;
        const bool separated = end < text_.size() && (text_[end] == U'.' || text_[end] == U',');
        if (!separated && (text_[pos_] != U'0' || end - pos_ == 1)) {
            if (runs_) runs_->push_back({first, end});
            if (origins_ && first < pos_) {
                // "000" read as "0" stands for all of the typed run.
                for (; pos_ < end; ++pos_)
                    put(text_[pos_], {first, end});
            } else if (origins_) {
                while (pos_ < end)
                    copy_one();
            } else {
                out_.append(text_.data() + pos_, text_.data() + end);
                pos_ = end;
            }
            copy_exponent();
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (is_ascii_digit(text_[pos_]) || text_[pos_] == U'.' || text_[pos_] == U','))
            ++pos_;
        if (runs_) runs_->push_back({first, pos_});
        // The run as typed, then rewritten, side by side: on the stack unless it is long. A run
        // is ASCII.
        const std::size_t size = pos_ - start;
        char stack[256];
        std::string heap;
        char* typed = stack;
        if (2 * size > sizeof stack) {
            heap.assign(2 * size, '\0');
            typed = heap.data();
        }
        char* const rewritten_at = typed + size;
        for (std::size_t i = 0; i < size; ++i)
            typed[i] = static_cast<char>(text_[start + i]);
        const std::string_view run(typed, size);
        const std::string_view rewritten(rewritten_at, rewrite_number(run, rewritten_at));
        if (!origins_) {
            for (const char c : rewritten)
                out_.push_back(static_cast<char32_t>(c));
            copy_exponent();
            return;
        }
        // Each character of the rewritten number stands for the whole typed number; the trailing
        // separators stay themselves.
        const std::size_t suffix = run.size() - (run.find_last_not_of(".,") + 1);
        const Place number{first, pos_ - suffix};
        for (std::size_t i = 0; i < rewritten.size(); ++i) {
            const std::size_t from_end = rewritten.size() - i; // 1 for the last character
            put(static_cast<char32_t>(rewritten[i]),
                from_end <= suffix ? Place{pos_ - from_end, pos_ - from_end + 1} : number);
        }
        copy_exponent();
    }

    // ".05" is 0.05: its digits are not a number run of their own.
    void copy_fraction_literal() {
        copy_one();
        copy_while(is_ascii_digit);
        copy_exponent();
    }

    const std::u32string_view text_;
    std::vector<Place>* origins_;
    std::vector<Place>* runs_;
    Out& out_;
    std::size_t pos_ = 0;
};

// The rewritten text of `text` in a string of its own.
std::u32string rewrite_numbers(std::u32string_view text, std::vector<Place>* origins = nullptr,
                               std::vector<Place>* runs = nullptr) {
    std::u32string out;
    out.reserve(std::min<std::size_t>(text.size(), 1024));
    NumberRewriter<std::u32string>(text, out, origins, runs).run();
    return out;
}

std::u32string_view trim(std::u32string_view text) {
    while (!text.empty() && QChar::isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && QChar::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string normalize_number(std::string_view run) {
    std::string out(run.size(), '\0');
    out.resize(rewrite_number(run, out.data()));
    return out;
}

std::string normalize_number_by_rules(std::string_view run) {
    std::string out(run.size(), '\0');
    out.resize(rewrite_by_rules(run, out.data()));
    return out;
}

std::u32string normalize_trimmed(std::u32string text) {
    ++entries;
    text = replace_symbols(std::move(text));
    if (!has_number_to_rewrite(text)) return text;
    return rewrite_numbers(text);
}

std::optional<std::u32string_view> normalize_short(QStringView trimmed, ShortNormalized& room) {
    if (std::size_t(trimmed.size()) > ShortNormalized::TYPED) return std::nullopt;
    // Widened with the symbols replaced, in one pass.
    FixedText widened_text{room.widened.data()};
    const auto record = [&room](std::size_t at, std::size_t length, std::size_t in,
                                std::size_t resume) {
        room.replaced[room.replacements++] = {std::uint32_t(at), std::uint32_t(length),
                                              std::uint32_t(in), std::uint32_t(resume)};
    };
    if (!replace_symbols_into(trimmed, widened_text, record)) return std::nullopt;
    const std::u32string_view widened(widened_text.data, widened_text.length);
    room.typed_size = std::size_t(trimmed.size());
    room.size = widened.size();
    room.rewritten = has_number_to_rewrite(widened);
    if (!room.rewritten) return widened;
    FixedText text{room.text.data()};
    NumberRewriter<FixedText>(widened, text).run();
    return std::u32string_view(text.data, text.length);
}

std::optional<Place> ShortNormalized::typed_place(Place place) const {
    if (rewritten) return std::nullopt;
    const std::span<const Replaced> where(replaced.data(), replacements);
    // As normalized_origins maps it: past the end is the end of the typed text.
    return typed_span(place, [&](std::size_t i) {
        return i < size ? Place{before_replacing(where, i), end_before_replacing(where, i)}
                        : Place{typed_size, typed_size};
    });
}

std::u32string normalize_code_points(std::u32string_view expression) {
    return normalize_trimmed(std::u32string(trim(expression)));
}

std::vector<Place> normalized_origins(std::u32string text) {
    return normalize_in_full(text).origins;
}

Normalized normalize_in_full(std::u32string_view trimmed) {
    ++entries;
    Normalized out;
    std::vector<Replaced> where;
    std::vector<PercentSign>& signs = out.percent_signs;
    std::u32string replaced;
    replaced.reserve(trimmed.size() + 8);
    replace_symbols_into(
        trimmed, replaced,
        [&](std::size_t at, std::size_t length, std::size_t in, std::size_t resume) {
            where.push_back({std::uint32_t(at), std::uint32_t(length), std::uint32_t(in),
                             std::uint32_t(resume)});
            if (trimmed[in] != U'%') return;
            if (length <= 1 && resume == in + 1)
                signs.push_back({in, true, {in + 1, in + 1}}); // dropped before it
            else if (resume > in + 1)
                signs.back().number.end = resume; // put back behind it
            else
                signs.push_back({in, false, {}});
        });
    out.text = rewrite_numbers(replaced, &out.origins, &out.runs);
    for (Place& at : out.origins)
        at = {before_replacing(where, at.begin), end_before_replacing(where, at.end - 1)};
    for (Place& run : out.runs)
        run = {before_replacing(where, run.begin), before_replacing(where, run.end - 1) + 1};
    for (PercentSign& sign : signs)
        while (sign.before_number && is_blank(trimmed[sign.number.begin]))
            ++sign.number.begin;
    return out;
}

std::size_t normalizer_entries() {
    return entries;
}

// Kept in locals over the piece: the loop runs for every character of every line.
void LeastLength::add(QStringView piece) {
    std::size_t length = length_;
    std::size_t equals = equals_;
    std::size_t spaces = spaces_;
    bool started = started_;
    bool significant = significant_;
    for (const QChar ch : piece) {
        const char16_t c = ch.unicode();
        std::size_t counted;
        if (c >= u'0' && c <= u'9') {
            significant = significant || c != u'0';
            counted = significant;
        } else if (c == u'.' || c == u',') {
            counted = 0;
        } else if (ch.isSpace()) {
            // Counted once something follows: white space at either end is trimmed.
            spaces += started;
            significant = false;
            continue;
        } else {
            significant = false;
            counted = !ch.isLowSurrogate(); // a pair is one code point
        }
        started = true;
        length += spaces + counted;
        equals = c == u'=' ? spaces + counted : 0;
        spaces = 0;
    }
    length_ = length;
    equals_ = equals;
    spaces_ = spaces;
    started_ = started;
    significant_ = significant;
}

std::size_t least_normalized_length(QStringView text) {
    LeastLength length;
    length.add(text);
    return length.length();
}

std::u32string trimmed_code_points(QStringView text) {
    text = text.trimmed();
    // Widened as it is, unless a surrogate asks for pairing.
    std::u32string out(std::size_t(text.size()), U'\0');
    bool surrogates = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        out[std::size_t(i)] = c;
        surrogates = surrogates || (c >= 0xD800 && c <= 0xDFFF);
    }
    if (!surrogates) return out;
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QChar::surrogateToUcs4(c, text[++i]);
        } else {
            out += c.isSurrogate() ? char32_t(QChar::ReplacementCharacter) : char32_t(c.unicode());
        }
    }
    return out;
}

QString normalize_expression(const QString& expression) {
    return QString::fromStdU32String(normalize_code_points(expression.toStdU32String()));
}

} // namespace velkor
