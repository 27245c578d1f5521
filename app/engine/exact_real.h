#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <gmpxx.h>
#include <optional>
#include <string>
#include <string_view>

// Correctly rounded conversions between exact whole numbers, decimal text and doubles.
namespace velkor {

// Bits of |n|, 0 for 0.
std::size_t bit_length(const mpz_class& n);
// 10^n, exactly.
mpz_class power_of_ten(unsigned long n);

// Nearest double, ties to even; nullopt when that double would be infinite.
std::optional<double> nearest_double(const mpz_class& n);

// a / b correctly rounded to a double, subnormals included; nullopt on overflow. b != 0.
std::optional<double> correctly_rounded_quotient(const mpz_class& a, const mpz_class& b);

// Natural or base-10 logarithm of n > 0, correctly rounded.
double log_of_whole(const mpz_class& n, bool base10);

// std::nearbyint(x) in the default rounding mode (ties to even), without a library call: below
// 2^52 adding 2^52 leaves no fraction bit, so the sum is rounded; above, every double is whole.
inline double nearest_whole(double x) {
    constexpr double ALL_WHOLE = 0x1p52;
    const double magnitude = x < 0 ? -x : x;
    if (!(magnitude < ALL_WHOLE)) return x; // inf and nan too
    const double rounded = (magnitude + ALL_WHOLE) - ALL_WHOLE;
    return x < 0 || (x == 0 && std::signbit(x)) ? -rounded : rounded;
}

// The exact value of an integral finite double.
mpz_class whole_of_integral(double x);

// x rounded to n decimal places, ties to even on its exact binary value; nullopt on overflow.
std::optional<double> round_real_to_places(double x, const mpz_class& places);

// x rounded to n decimal places (n < 0: tens, hundreds, ...), ties to even.
mpz_class round_whole_to_places(const mpz_class& x, const mpz_class& places);

// A double as decimal digits d1 d2 ... with value 0.d1d2... * 10^(exponent + 1).
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Rounded to `significant` digits, ties to even (trailing zeros kept).
DecimalDigits significant_digits(double x, int significant);
// The shortest digits that read back as x.
DecimalDigits shortest_digits(double x);
// "123.45" style text, no exponent, no grouping, trailing fraction zeros dropped.
std::string positional(const DecimalDigits& d);

// Reads a decimal literal of ASCII digits with optional fraction and exponent, correctly
// rounded; overflow gives infinity, underflow zero.
double parse_real_literal(std::string_view text);

// Clinger's fast path, which parse_real_literal takes first: a decimal m / 10^k of digits and
// at most one point ("12500.75", ".5", "5.") with m below 2^53 (15 digits) and k at most 22 is
// the quotient of two exact doubles, so one correctly rounded division reads it. None for any
// other text.
template <class Char>
std::optional<double> short_decimal_literal(std::basic_string_view<Char> text) {
    static constexpr std::array<double, 23> POWERS = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t mantissa = 0;
    std::size_t digits = 0;
    std::size_t fraction = 0;
    bool point = false;
    for (const Char c : text) {
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            ++digits;
            fraction += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > 15 || fraction >= POWERS.size()) return std::nullopt;
    return double(mantissa) / POWERS[fraction];
}

} // namespace velkor
