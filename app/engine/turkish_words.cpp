/*
 * Spells a number or a lira amount in Turkish words, working on its decimal text. The whole part
 * is cut into groups of three digits, and each group that is not zero is spoken and followed by
 * its scale word. Both public functions share this whole-number speller and give none where it
 * runs out of scale words, or for infinity and NaN. They differ on fractions: one reads the digits
 * out, the other rounds them to kuruş.
 */
#include "turkish_words.h"

#include "exact_real.h"
#include "fmt_num.h"

#include <array>
#include <cmath>
#include <string_view>

namespace velkor {
namespace {

constexpr std::array<std::string_view, 10> ONES = {"",    "bir",  "iki",  "üç",    "dört",
                                                   "beş", "altı", "yedi", "sekiz", "dokuz"};
constexpr std::array<std::string_view, 10> TENS = {"",     "on",     "yirmi",  "otuz",   "kırk",
                                                   "elli", "altmış", "yetmiş", "seksen", "doksan"};
// Thousands and the short-scale names in use in Turkish, up to 10^33.
constexpr std::array<std::string_view, 12> SCALES = {
    "",          "bin",       "milyon",    "milyar",   "trilyon",  "katrilyon",
    "kentilyon", "seksilyon", "septilyon", "oktilyon", "nonilyon", "desilyon"};
constexpr std::size_t MOST_DIGITS = 3 * SCALES.size();

void add(std::string& out, std::string_view word) {
    // Zero digits and the lowest group's scale are empty strings; skipping them avoids doubled
    // spaces.
    if (word.empty()) return;
    if (!out.empty()) out += ' ';
    out += word;
}

// 1 to 999: "yüz", not "bir yüz".
void add_hundreds(std::string& out, int n) {
    if (n >= 100) {
        if (n >= 200) add(out, ONES[std::size_t(n / 100)]);
        add(out, "yüz");
    }
    add(out, TENS[std::size_t(n / 10 % 10)]);
    add(out, ONES[std::size_t(n % 10)]);
}

// Digits without sign or separators, at most MOST_DIGITS of them once leading zeros go.
std::optional<std::string> whole_words(std::string_view digits) {
    // For all zeros or no digits the search gives npos, which min turns into the full length, so
    // both read "sıfır".
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return "sıfır";
    // Also keeps g within SCALES: 36 digits make 12 groups, so g is at most 11.
    if (digits.size() > MOST_DIGITS) return std::nullopt;
    std::string out;
    const std::size_t groups = (digits.size() + 2) / 3;
    for (std::size_t g = groups; g-- > 0;) {
        // Groups count from the right, so only the first may be short: "12345" gives "12" at g =
        // 1, then "345" at g = 0.
        const std::size_t end = digits.size() - 3 * g;
        const std::size_t begin = end >= 3 ? end - 3 : 0;
        int n = 0;
        for (const char c : digits.substr(begin, end - begin))
            n = n * 10 + (c - '0');
        if (n == 0) continue;
        if (!(g == 1 && n == 1)) add_hundreds(out, n); // "bin", not "bir bin"
        add(out, SCALES[g]);
    }
    return out;
}

// "-12345.67" in words: the fraction read as a number after its leading zeros.
std::optional<QString> words_of_plain(std::string_view plain) {
    std::string out;
    if (plain.starts_with('-')) {
        out = "eksi";
        plain.remove_prefix(1);
    }
    const auto point = plain.find('.');
    const auto whole = whole_words(plain.substr(0, point));
    if (!whole) return std::nullopt;
    add(out, *whole);
    if (point != std::string_view::npos) {
        std::string_view fraction = plain.substr(point + 1);
        add(out, "virgül");
        for (; fraction.starts_with('0'); fraction.remove_prefix(1))
            add(out, "sıfır");
        // With only zeros after the point, whole_words would add one "sıfır" too many.
        if (!fraction.empty()) {
            const auto rest = whole_words(fraction);
            if (!rest) return std::nullopt;
            add(out, *rest);
        }
    }
    return QString::fromStdString(out);
}

bool finite(const Value& value) {
    return value.is_whole() || std::isfinite(value.real());
}

} // namespace

std::optional<QString> number_in_words(const Value& value) {
    if (!finite(value)) return std::nullopt;
    return words_of_plain(plain_number(value).toStdString());
}

std::optional<QString> amount_in_words(const Value& value) {
    if (!finite(value)) return std::nullopt;
    const std::string plain = value.is_whole() ? value.whole().get().get_str()
                                               : positional(shortest_digits(value.real()));
    const bool negative = plain.starts_with('-');
    std::string digits = plain.substr(negative ? 1 : 0);
    const auto point = std::min(digits.find('.'), digits.size());
    std::string fraction = point < digits.size() ? digits.substr(point + 1) : std::string();
    // Pads or cuts to three digits: two are kuruş, the third rounds. "12.999" becomes 1299, then
    // 1300, so the carry reaches the lira: 13 and no kuruş.
    fraction.resize(3, '0');
    mpz_class kurus(digits.substr(0, point) + fraction.substr(0, 2), 10);
    if (fraction[2] >= '5') ++kurus;
    const mpz_class lira = kurus / 100;
    const auto cents = static_cast<int>(mpz_class(kurus % 100).get_si());
    const auto lira_words = whole_words(lira.get_str());
    if (!lira_words) return std::nullopt;
    std::string out = "Yalnız";
    // An amount that rounds to zero loses its sign: "-0.001" reads "Yalnız sıfır Türk lirası".
    if (negative && sgn(kurus) != 0) add(out, "eksi");
    if (sgn(lira) != 0 || cents == 0) {
        add(out, *lira_words);
        add(out, "Türk lirası");
    }
    if (cents > 0) {
        // From 1 to 99 here, so whole_words always has a result to dereference.
        add(out, *whole_words(std::to_string(cents)));
        add(out, "kuruş");
    }
    return QString::fromStdString(out);
}

} // namespace velkor
