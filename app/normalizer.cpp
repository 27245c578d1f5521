/*
 * Turns typed calculator text into plain operator notation: white space is trimmed at both ends,
 * display symbols are swapped for operators, then one left-to-right scan rewrites the number runs.
 * The swap comes first, so the scan also meets the text it puts in, such as the 0.01 of a percent
 * sign. Each run goes through normalize_number, which settles the separators before leading zeros
 * are stripped, since grouping is judged by digit counts.
 */
#include "normalizer.h"

#include "characters.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <vector>

namespace velkor {
namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    // Runs one step past the end so the last piece is pushed too: "1,5" gives two pieces, and even
    // an empty text gives one, so back() has something to return.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    return pieces;
}

std::string join(const std::vector<std::string_view>& pieces, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += pieces[i];
    return out;
}

// Both searches are capped, so a token without a point is all integer part and substr(point) gives
// an empty tail. "007.50" has its point at 3 and its first kept digit at 2, giving "7.50"; "000"
// has no digit to keep and becomes "0".
std::string strip_leading_zeros(const std::string& token) {
    const auto point = std::min(token.find('.'), token.size());
    const auto first_kept = std::min(token.find_first_not_of('0'), point);
    const std::string integer =
        first_kept == point ? "0" : token.substr(first_kept, point - first_kept);
    return integer + token.substr(point);
}

std::string read_grouping(std::string_view token) {
    const bool has_dot = token.find('.') != std::string_view::npos;
    const bool has_comma = token.find(',') != std::string_view::npos;
    // With both separators present the comma is the decimal point and the dots are dropped:
    // "12.345,6" becomes "12345.6".
    if (has_dot && has_comma) {
        std::string t;
        for (char c : token)
            if (c != '.') t += c == ',' ? '.' : c;
        return t;
    }
    // The last comma is the decimal point and earlier ones are dropped: "1,234,567" becomes
    // "1234.567".
    if (has_comma) {
        const auto pieces = split(token, ',');
        return join(pieces, pieces.size() - 1) + "." + std::string(pieces.back());
    }
    if (has_dot) {
        const auto pieces = split(token, '.');
        // Dots group thousands only when each piece after the first has three digits: "1.500"
        // becomes "1500", while "1.25" keeps its point. The first piece may have any length.
        for (std::size_t i = 1; i < pieces.size(); ++i)
            if (pieces[i].size() != 3) return std::string(token);
        return join(pieces, pieces.size());
    }
    return std::string(token);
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

std::u32string replace_symbols(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size() + 8);
    for (char32_t c : text) {
        const auto r = std::find_if(REPLACEMENTS.begin(), REPLACEMENTS.end(),
                                    [c](const Replacement& r) { return r.symbol == c; });
        if (r == REPLACEMENTS.end())
            out += c;
        else
            out += r->text;
    }
    return out;
}

// Rewrites the number runs; names, exponents and literals that start with "." stay as typed.
class NumberRewriter {
public:
    explicit NumberRewriter(std::u32string text) : text_(std::move(text)) {
        out_.reserve(text_.size());
    }

    std::u32string run() {
        while (pos_ < text_.size()) {
            const char32_t c = text_[pos_];
            if (is_name_start(c))
                copy_while(is_name_part);
            else if (is_ascii_digit(c))
                rewrite_number_run();
            else if (c == U'.' && is_digit_at(pos_ + 1))
                copy_fraction_literal();
            else
                out_ += text_[pos_++];
        }
        return std::move(out_);
    }

private:
    bool is_digit_at(std::size_t i) const { return i < text_.size() && is_ascii_digit(text_[i]); }

    // Takes the first character untested, so callers must have checked it.
    template <typename Pred> void copy_while(Pred pred) {
        do
            out_ += text_[pos_++];
        while (pos_ < text_.size() && pred(text_[pos_]));
    }

    // An exponent after a number keeps its digits as typed: 1e308 stays 1e308.
    void copy_exponent() {
        if (pos_ >= text_.size() || (text_[pos_] != U'e' && text_[pos_] != U'E')) return;
        std::size_t digits = pos_ + 1;
        if (digits < text_.size() && (text_[digits] == U'+' || text_[digits] == U'-')) ++digits;
        // Nothing has been consumed yet, so without digits the "e" is left for run() to handle as
        // ordinary text.
        if (!is_digit_at(digits)) return;
        while (pos_ < digits)
            out_ += text_[pos_++];
        copy_while(is_ascii_digit);
    }

    void rewrite_number_run() {
        std::string run;
        while (pos_ < text_.size() &&
               (is_ascii_digit(text_[pos_]) || text_[pos_] == U'.' || text_[pos_] == U','))
            run += static_cast<char>(text_[pos_++]);
        for (char c : normalize_number(run))
            out_ += static_cast<char32_t>(c);
        copy_exponent();
    }

    // ".05" is 0.05: its digits are not a number run of their own.
    void copy_fraction_literal() {
        // Were the dot copied alone, the digits after it would start a run and ".05" would shrink
        // to ".5".
        out_ += text_[pos_++];
        copy_while(is_ascii_digit);
        copy_exponent();
    }

    const std::u32string text_;
    std::size_t pos_ = 0;
    std::u32string out_;
};

std::u32string_view trim(std::u32string_view text) {
    while (!text.empty() && QChar::isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && QChar::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string normalize_number(std::string_view run) {
    // Trailing separators are set aside and put back unchanged, so the comma in "max(3, 4)" still
    // parts two arguments.
    const auto token_end = run.find_last_not_of(".,") + 1; // a run starts with a digit
    return strip_leading_zeros(read_grouping(run.substr(0, token_end))) +
           std::string(run.substr(token_end));
}

std::u32string normalize_code_points(std::u32string_view expression) {
    return NumberRewriter(replace_symbols(trim(expression))).run();
}

QString normalize_expression(const QString& expression) {
    return QString::fromStdU32String(normalize_code_points(expression.toStdU32String()));
}

} // namespace velkor
