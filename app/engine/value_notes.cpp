#include "value_notes.h"

#include "exact_rational.h"
#include "exact_real.h"
#include "fmt_num.h"
#include "messages.h"

#include <charconv>
#include <cmath>

namespace velkor {
namespace {

// Significant digits an exact value that does not end is written with, before "…".
constexpr std::size_t EXACT_DIGITS = 30;
// Terminating values are written whole up to this many significant digits.
constexpr std::size_t MOST_EXACT_DIGITS = 60;

std::size_t decimal_digits(const mpz_class& n) {
    return n.get_str().size() - (sgn(n) < 0 ? 1 : 0);
}

// The exponent e with 10^e <= |q| < 10^(e+1), q != 0. From the digits, 10^(e-1) < |q| <
// 10^(e+1): the estimate is right or one too high.
long decimal_exponent(const mpq_class& q) {
    const mpz_class num = abs(q.get_num());
    const long e = long(decimal_digits(num)) - long(decimal_digits(q.get_den()));
    const bool below = e >= 0 ? num < q.get_den() * power_of_ten(static_cast<unsigned long>(e))
                              : num * power_of_ten(static_cast<unsigned long>(-e)) < q.get_den();
    return below ? e - 1 : e;
}

// Whether q ends after finitely many decimals: its denominator has no prime but 2 and 5.
std::optional<std::size_t> terminating_digits(const mpq_class& q, long exponent) {
    mpz_class den = q.get_den();
    const auto twos = mpz_scan1(den.get_mpz_t(), 0);
    den >>= twos;
    std::size_t fives = 0;
    while (mpz_divisible_ui_p(den.get_mpz_t(), 5)) {
        den /= 5;
        ++fives;
    }
    if (den != 1) return std::nullopt;
    const long fraction = long(std::max<std::size_t>(twos, fives));
    return std::size_t(std::max(1L, exponent + 1 + fraction));
}

// The exact value: every digit when it ends soon, else 30 digits and "…"; positional from 1e-12
// to 1e30, exponent form beyond.
QString exact_text(const mpq_class& q) {
    if (sgn(q) == 0) return QStringLiteral("0");
    const long e = decimal_exponent(q);
    const auto ends = terminating_digits(q, e);
    const std::size_t count = ends && *ends <= MOST_EXACT_DIGITS ? *ends : EXACT_DIGITS;
    // count significant digits of |q|, cut (not rounded) where they go on
    const long shift = long(count) - 1 - e;
    mpz_class scaled = abs(q.get_num());
    mpz_class den = q.get_den();
    if (shift >= 0)
        scaled *= power_of_ten(static_cast<unsigned long>(shift));
    else
        den *= power_of_ten(static_cast<unsigned long>(-shift));
    mpz_class digits;
    mpz_class rest;
    mpz_tdiv_qr(digits.get_mpz_t(), rest.get_mpz_t(), scaled.get_mpz_t(), den.get_mpz_t());
    const DecimalDigits d{sgn(q) < 0, digits.get_str(), int(e)};
    const QString text =
        e >= -12 && e < 30 ? turkish_notation(positional(d)) : scientific_turkish(d);
    return sgn(rest) == 0 ? text : text + u'…';
}

// The plain text fmt_num shows, as the double it reads back as.
double read_back(const QString& plain) {
    const std::string text = plain.toStdString();
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

bool hides_value(const DisplayResult& shown) {
    const double x = shown.value.real();
    if (!std::isfinite(x)) return false;
    const QString plain = plain_number(shown.value);
    // A whole-looking value beyond 2^53 shows binary noise in its last digits.
    if (std::fabs(x) >= 0x1p53 && !plain.contains(u'.')) return true;
    return read_back(plain) != x;
}

mpq_class exact_of_shown(const DisplayResult& shown) {
    const std::string plain = plain_number(shown.value).toStdString();
    const auto point = plain.find('.');
    if (point == std::string::npos) return mpq_class(mpz_class(plain, 10));
    mpq_class q(mpz_class(plain.substr(0, point) + plain.substr(point + 1), 10));
    q /= power_of_ten(static_cast<unsigned long>(plain.size() - point - 1));
    return q;
}

} // namespace

ValueNotes value_notes(QStringView typed, const DisplayResult& shown) {
    ValueNotes notes;
    if (!shown.value.is_real() || !std::isfinite(shown.value.real())) return notes;
    const auto exact = exact_rational(typed);
    if (exact && *exact == exact_of_shown(shown)) return notes; // 0,1+0,2 shows 0,3: all said
    if (hides_value(shown)) notes.value = notes::VALUE + shortest_turkish(shown.value.real());
    if (exact) notes.exact = notes::EXACT_VALUE + exact_text(*exact);
    return notes;
}

bool shown_as_zero(const DisplayResult& shown) {
    return shown.value.is_real() && shown.value.real() != 0 && shown.text == u"0";
}

} // namespace velkor
