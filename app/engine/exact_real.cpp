/*
 * Converts between whole numbers, doubles and decimal digits while avoiding double rounding.
 * Quotients and logarithms load their whole operands into MPFR at full precision, round once to 53
 * bits and then pass through to_double_format for the limits of a double. Rounding to decimal
 * places works on exact GMP fractions, and decimal text goes through the standard character
 * conversions. Functions that return an optional leave it empty when the result lies beyond the
 * largest double.
 */
#include "exact_real.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <mpfr.h>
#include <optional>

namespace velkor {
namespace {

constexpr int DOUBLE_PRECISION = 53;
constexpr mpfr_exp_t DOUBLE_EMIN = -1073; // exponent of the smallest subnormal, MPFR's convention
// MPFR mantissas lie between 1/2 and 1, so the largest double, just under 2^1024, has exponent
// 1024.
constexpr mpfr_exp_t DOUBLE_EMAX = 1024;

// Owns one MPFR number. Copying is disabled because two owners would free the same storage.
class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Mpfr() { mpfr_clear(value_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// Enough bits to hold n without rounding. Zero has no bits, so MPFR's minimum steps in.
mpfr_prec_t exact_precision(const mpz_class& n) {
    return static_cast<mpfr_prec_t>(std::max<std::size_t>(bit_length(n), MPFR_PREC_MIN));
}

// Rounds an extended-range result into the double format, as IEEE arithmetic would.
std::optional<double> to_double_format(mpfr_ptr value, int ternary) {
    // The exponent range is MPFR state shared with other calls, so it is saved here and put back
    // before returning.
    const mpfr_exp_t old_emin = mpfr_get_emin();
    const mpfr_exp_t old_emax = mpfr_get_emax();
    mpfr_set_emin(DOUBLE_EMIN);
    mpfr_set_emax(DOUBLE_EMAX);
    // The ternary value tells on which side of the exact result the rounding fell. MPFR needs it
    // to shorten a subnormal without rounding twice, and the narrow range must already be set.
    ternary = mpfr_check_range(value, ternary, MPFR_RNDN);
    mpfr_subnormalize(value, ternary, MPFR_RNDN);
    const double result = mpfr_get_d(value, MPFR_RNDN);
    mpfr_set_emin(old_emin);
    mpfr_set_emax(old_emax);
    if (std::isinf(result)) return std::nullopt;
    return result;
}

// Nearest integer of num / den (den > 0), ties to even.
mpz_class divide_half_even(const mpz_class& num, const mpz_class& den) {
    mpz_class q, r;
    // Floor division leaves a remainder that is never negative, so one test serves both signs. -5
    // by 2 gives q -3 and r 1, a tie with q odd, so q becomes -2.
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    const int cmp = mpz_cmp(mpz_class(r * 2).get_mpz_t(), den.get_mpz_t());
    if (cmp > 0 || (cmp == 0 && mpz_odd_p(q.get_mpz_t()))) ++q;
    return q;
}

// Expects the form to_chars writes for finite numbers: "-1.25e+02" becomes negative, digits 125
// and exponent 2.
DecimalDigits parse_scientific(const char* begin, const char* end) {
    DecimalDigits d;
    const char* p = begin;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    if (p != end) std::from_chars(p + 1 + (p[1] == '+'), end, d.exponent);
    return d;
}

} // namespace

std::size_t bit_length(const mpz_class& n) {
    // mpz_sizeinbase reports 1 for zero, hence the separate case.
    return sgn(n) == 0 ? 0 : mpz_sizeinbase(n.get_mpz_t(), 2);
}

mpz_class power_of_ten(unsigned long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

std::optional<double> nearest_double(const mpz_class& n) {
    // Up to 53 bits the double is exact, and GMP converts it without rounding.
    if (bit_length(n) <= DOUBLE_PRECISION) return mpz_get_d(n.get_mpz_t());
    Mpfr value(DOUBLE_PRECISION);
    mpfr_set_z(value.get(), n.get_mpz_t(), MPFR_RNDN);
    // Checked after rounding, since a number of 1024 one-bits is still below 2^1024 but rounds up
    // to it.
    if (!mpfr_zero_p(value.get()) && mpfr_get_exp(value.get()) > DOUBLE_EMAX) return std::nullopt;
    return mpfr_get_d(value.get(), MPFR_RNDN);
}

std::optional<double> correctly_rounded_quotient(const mpz_class& a, const mpz_class& b) {
    Mpfr numerator(exact_precision(a));
    mpfr_set_z(numerator.get(), a.get_mpz_t(), MPFR_RNDN);
    Mpfr quotient(DOUBLE_PRECISION);
    const int ternary = mpfr_div_z(quotient.get(), numerator.get(), b.get_mpz_t(), MPFR_RNDN);
    return to_double_format(quotient.get(), ternary);
}

// Working from the whole number itself gives a logarithm even where n has no double: 10 to the 400
// gives 400 in base 10.
double log_of_whole(const mpz_class& n, bool base10) {
    Mpfr value(exact_precision(n));
    mpfr_set_z(value.get(), n.get_mpz_t(), MPFR_RNDN);
    Mpfr result(DOUBLE_PRECISION);
    const int ternary = base10 ? mpfr_log10(result.get(), value.get(), MPFR_RNDN)
                               : mpfr_log(result.get(), value.get(), MPFR_RNDN);
    return to_double_format(result.get(), ternary).value_or(HUGE_VAL);
}

// x must be finite, and whole to be kept exactly, as mpz_set_d cuts off a fraction.
mpz_class whole_of_integral(double x) {
    mpz_class n;
    mpz_set_d(n.get_mpz_t(), x);
    return n;
}

std::optional<double> round_real_to_places(double x, const mpz_class& places) {
    // Beyond these counts every double rounds to itself, or to zero.
    constexpr long MOST_PLACES = 323;
    constexpr long FEWEST_PLACES = -308;
    if (!std::isfinite(x) || places > MOST_PLACES) return x;
    // Multiplying by zero keeps the sign of x, so a negative number rounds to -0.0.
    if (places < FEWEST_PLACES) return 0.0 * x;
    const long n = places.get_si();

    int exponent = 0;
    // Writes |x| as the exact fraction num / den. For 2.5 the mantissa is 0.625 and the exponent
    // 2, so num is 0.625 × 2^53 and den is 2^51.
    const double mantissa = std::frexp(std::fabs(x), &exponent);
    mpz_class num = whole_of_integral(std::ldexp(mantissa, DOUBLE_PRECISION));
    mpz_class den = 1;
    exponent -= DOUBLE_PRECISION;
    if (exponent >= 0)
        num <<= exponent;
    else
        den <<= -exponent;
    const mpz_class scale = power_of_ten(static_cast<unsigned long>(std::labs(n)));
    if (n >= 0)
        num *= scale;
    else
        den *= scale;

    // k counts units of the last kept place. 25 at -1 places is 25/10, a tie that goes to the even
    // 2 and so to 20. 2.675 at 2 places gives 267, as its double lies just below the tie.
    const mpz_class k = divide_half_even(num, den);
    if (sgn(k) == 0) return std::copysign(0.0, x);
    const auto magnitude =
        n >= 0 ? correctly_rounded_quotient(k, scale) : nearest_double(k * scale);
    // Rounding up can leave the range: the largest double at -308 places becomes 2 × 10^308.
    if (!magnitude) return std::nullopt;
    return std::copysign(*magnitude, x);
}

mpz_class round_whole_to_places(const mpz_class& x, const mpz_class& places) {
    if (sgn(places) >= 0) return x;
    const mpz_class digits_to_drop = -places;
    // 10^n more than ten times |x| rounds it to zero; never build such a power.
    if (digits_to_drop > mpz_sizeinbase(x.get_mpz_t(), 10)) return 0;
    const mpz_class scale = power_of_ten(digits_to_drop.get_ui());
    // 1250 at -2 places is a tie between 12 and 13 hundreds and gives 1200; 1350 gives 1400.
    return divide_half_even(x, scale) * scale;
}

DecimalDigits significant_digits(double x, int significant) {
    char buffer[64];
    // The precision counts digits after the point, hence one less. With sign, point and exponent
    // the buffer has room for 57 significant digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x,
                                      std::chars_format::scientific, significant - 1);
    return parse_scientific(buffer, result.ptr);
}

DecimalDigits shortest_digits(double x) {
    char buffer[64];
    // Without a precision to_chars writes the fewest digits that read back as the same double.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    return parse_scientific(buffer, result.ptr);
}

std::string positional(const DecimalDigits& d) {
    std::string integer(1, '0'); // built, not assigned: GCC 12 warns falsely on assigning "0"
    std::string fraction;
    if (d.exponent >= 0) {
        // The point falls after exponent + 1 digits. Digits 125 with exponent 0 give 1.25, and
        // with exponent 4 they are padded to 12500. In the other branch, exponent -3 puts two
        // zeros in front and gives 0.00125.
        const auto split = static_cast<std::size_t>(d.exponent) + 1;
        integer = d.digits.substr(0, std::min(split, d.digits.size()));
        integer.append(split > d.digits.size() ? split - d.digits.size() : 0, '0');
        if (split < d.digits.size()) fraction = d.digits.substr(split);
    } else {
        fraction = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = d.negative ? "-" : "";
    text += integer;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

double parse_real_literal(std::string_view text) {
    if (const auto quick = short_decimal_literal(text)) return *quick;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value untouched when out of range, so the result has to be settled below.
    if (result.ec != std::errc::result_out_of_range) return value;
    // Out of range: decide between overflow and underflow by the decimal magnitude.
    const auto e_pos = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e_pos);
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto first = mantissa.find_first_of("123456789");
    // Places the first nonzero digit relative to the point: 2 for "12.5" and -3 for "0.001". With
    // e400 the first comes to 402 and overflows; with e-400 the second comes to -403 and becomes
    // zero.
    long magnitude =
        first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point);
    if (e_pos != std::string_view::npos) {
        std::string_view exponent = text.substr(e_pos + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
            exponent.remove_prefix(1);
        long e = 0;
        // The cap keeps a long run of exponent digits from overflowing e.
        for (char c : exponent)
            e = std::min(e * 10 + (c - '0'), 100000L);
        magnitude += negative ? -e : e;
    }
    return magnitude > 0 ? HUGE_VAL : 0.0;
}

} // namespace velkor
