#include "arithmetic.h"

#include "exact_real.h"
#include "fmt_num.h"
#include "messages.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>

namespace velkor::arithmetic {
namespace {

Failure too_large() {
    return {messages::WHOLE_SIZE_LIMIT};
}
Failure by_zero() {
    return {messages::DIVISION_BY_ZERO};
}

bool both_whole(const Value& a, const Value& b) {
    return a.is_whole() && b.is_whole();
}

bool both_words(const Value& a, const Value& b) {
    return a.is_word() && b.is_word();
}

// Must agree with bit_length for the same number, since charges and size limits are computed from
// either.
std::size_t bits_of(const Value& whole) {
    if (!whole.is_word()) return bit_length(whole.whole());
    const std::int64_t n = whole.word();
    // Negating as unsigned is defined even for -2^63, whose magnitude does not fit the signed
    // type; it gives a width of 64. Zero has width 0, and -5 has width 3.
    return std::size_t(std::bit_width(n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n)));
}

// log2 |n| of a whole number, to about 1e-15 of itself (-inf for 0).
double log2_magnitude(const Value& whole) {
    if (whole.is_word()) return std::log2(std::fabs(double(whole.word())));
    long exponent = 0;
    const double fraction = mpz_get_d_2exp(&exponent, WholeView(whole).get_mpz_t());
    return double(exponent) + std::log2(std::fabs(fraction));
}

// Whether a whole number of about 2^log2 has more digits than fmt_num shows, beyond doubt: the
// margin is far wider than the estimate's error, so a result at the border is computed instead.
bool surely_unshowable(double log2) {
    return log2 * (std::numbers::ln2 / std::numbers::ln10) >= double(MAX_DISPLAY_DIGITS) + 1e-6;
}

// fmt_num's failure for such a number: about the whole result, so it names no place.
Failure unshowable() {
    return {messages::DIGIT_LIMIT, std::nullopt, false};
}

// The doubles of whole numbers up to 2^53 are exact, so IEEE division rounds their quotient
// correctly, as MPFR would.
constexpr std::int64_t EXACT_IN_DOUBLE = std::int64_t{1} << 53;
// Both ends are included: 2^53 has an exact double, while 2^53 + 1 is the first whole number
// without one.
bool exact_in_double(std::int64_t n) {
    return n >= -EXACT_IN_DOUBLE && n <= EXACT_IN_DOUBLE;
}

// base^exponent in a machine word, or nothing when it would not fit.
std::optional<std::int64_t> word_power(std::int64_t base, unsigned long exponent) {
    // Powers of 0, 1 and -1 never overflow, so the loop below would run for the full exponent.
    // Answering them here is what bounds it. Anything to the power 0 is 1, including 0.
    if (base == 0 || base == 1) return exponent == 0 ? 1 : base;
    if (base == -1) return exponent % 2 == 0 ? 1 : -1;
    std::int64_t result = 1;
    for (unsigned long i = 0; i < exponent; ++i) // |base| ≥ 2: at most 63 rounds
        if (__builtin_mul_overflow(result, base, &result)) return std::nullopt;
    return result;
}

// Floor of the exact quotient of two doubles, computed as IEEE remainders allow.
Outcome<Value> floor_divide_reals(double a, double b) {
    if (b == 0.0) return by_zero();
    // For 7 by -2 the remainder is 1 and div is (7 - 1) / -2 = -3. The signs of remainder and
    // divisor differ, so one is taken off and the floor is -4.
    const double mod = std::fmod(a, b);
    double div = (a - mod) / b;
    if (mod != 0.0 && ((b < 0) != (mod < 0))) div -= 1.0;
    if (div == 0.0) return std::copysign(0.0, a / b);
    double floored = std::floor(div);
    if (div - floored > 0.5) floored += 1.0;
    return floored;
}

// Sums and differences of whole numbers: at most one bit longer than the longer operand.
std::optional<Failure> pay_for_sum(const Value& a, const Value& b, WorkBudget& budget) {
    // Two words: far below the cap, and the charge of a sum with a one-limb addend.
    if (both_words(a, b)) {
        if (!budget.spend(WorkBudget::sum(64, 64))) return WorkBudget::exhausted();
        return std::nullopt;
    }
    const std::size_t a_bits = bits_of(a);
    const std::size_t b_bits = bits_of(b);
    if (std::max(a_bits, b_bits) + 1 > MAX_WHOLE_BITS) return too_large();
    if (!budget.spend(WorkBudget::sum(std::max(a_bits, b_bits), std::min(a_bits, b_bits))))
        return WorkBudget::exhausted();
    return std::nullopt;
}

// `op` on both operands as doubles, once each has one.
template <typename Op> Outcome<Value> on_reals(const Value& a, const Value& b, Op op) {
    auto x = a.nearest_real();
    if (!x) return x.failure();
    auto y = b.nearest_real();
    if (!y) return y.failure();
    return op(*x, *y);
}

Outcome<Value> divide_reals(double x, double y) {
    if (y == 0.0) return by_zero();
    return x / y;
}

Outcome<Value> power_of_reals(double x, double y) {
    if (x == 0.0 && y < 0.0) return Failure{messages::ZERO_NEGATIVE_POWER};
    const bool finite = std::isfinite(x) && std::isfinite(y);
    // Such a power has no real value, and std::pow would answer with NaN.
    if (finite && x < 0.0 && y != std::floor(y))
        return Failure{messages::NEGATIVE_FRACTIONAL_POWER};
    const double result = std::pow(x, y);
    if (finite && std::isinf(result)) return Failure{messages::RESULT_OUT_OF_RANGE};
    return result;
}

} // namespace

Outcome<Value> add(const Value& a, const Value& b, WorkBudget& budget) {
    if (!both_whole(a, b)) return on_reals(a, b, std::plus<>());
    if (auto failed = pay_for_sum(a, b, budget)) return *failed;
    std::int64_t sum = 0;
    // The builtin reports overflow instead of wrapping. 2^63 - 1 plus 1 therefore falls through to
    // GMP, which gives 2^63.
    if (both_words(a, b) && !__builtin_add_overflow(a.word(), b.word(), &sum))
        return Value::word(sum);
    return mpz_class(a.whole().get() + b.whole().get());
}

Outcome<Value> subtract(const Value& a, const Value& b, WorkBudget& budget) {
    if (!both_whole(a, b)) return on_reals(a, b, std::minus<>());
    if (auto failed = pay_for_sum(a, b, budget)) return *failed;
    std::int64_t difference = 0;
    if (both_words(a, b) && !__builtin_sub_overflow(a.word(), b.word(), &difference))
        return Value::word(difference);
    return mpz_class(a.whole().get() - b.whole().get());
}

namespace {

Outcome<Value> multiply(const Value& a, const Value& b, WorkBudget& budget, bool shown) {
    if (!both_whole(a, b)) return on_reals(a, b, std::multiplies<>());
    const std::size_t a_bits = bits_of(a);
    const std::size_t b_bits = bits_of(b);
    if (a_bits + b_bits > MAX_WHOLE_BITS) return too_large();
    if (!budget.spend(WorkBudget::product(a_bits, b_bits))) return WorkBudget::exhausted();
    std::int64_t product = 0;
    if (both_words(a, b) && !__builtin_mul_overflow(a.word(), b.word(), &product))
        return Value::word(product);
    if (shown && surely_unshowable(log2_magnitude(a) + log2_magnitude(b))) return unshowable();
    return mpz_class(a.whole().get() * b.whole().get());
}

} // namespace

Outcome<Value> multiply(const Value& a, const Value& b, WorkBudget& budget) {
    return multiply(a, b, budget, false);
}

Outcome<Value> multiply_shown(const Value& a, const Value& b, WorkBudget& budget) {
    return multiply(a, b, budget, true);
}

Outcome<Value> true_divide(const Value& a, const Value& b, WorkBudget& budget) {
    if (both_whole(a, b)) {
        if (b.whole_sign() == 0) return by_zero();
        if (!budget.spend(WorkBudget::pass(bits_of(a) + bits_of(b))))
            return WorkBudget::exhausted();
        // Both operands must pass. A larger one could be rounded on conversion and the quotient
        // rounded again, which may miss the nearest double.
        if (both_words(a, b) && exact_in_double(a.word()) && exact_in_double(b.word()))
            return double(a.word()) / double(b.word());
        const auto quotient = correctly_rounded_quotient(a.whole(), b.whole());
        if (!quotient) return Failure{messages::RESULT_OUT_OF_RANGE};
        return *quotient;
    }
    return on_reals(a, b, divide_reals);
}

Outcome<Value> floor_divide(const Value& a, const Value& b, WorkBudget& budget) {
    if (both_whole(a, b)) {
        if (b.whole_sign() == 0) return by_zero();
        if (!budget.spend(WorkBudget::quotient(bits_of(a), bits_of(b))))
            return WorkBudget::exhausted();
        // -2^63 // -1 is the one quotient of two words that needs more than a word.
        if (both_words(a, b) &&
            !(a.word() == std::numeric_limits<std::int64_t>::min() && b.word() == -1)) {
            // C++ division cuts toward zero, so the next line lowers q when a remainder is left
            // and the signs differ: -7 by 2 gives -3 and then -4, while -8 by 2 stays -4.
            std::int64_t q = a.word() / b.word();
            if (a.word() % b.word() != 0 && ((a.word() < 0) != (b.word() < 0))) --q;
            return Value::word(q);
        }
        // Reached by longer operands and by the one overflowing pair of words, whose quotient is
        // 2^63.
        mpz_class q;
        mpz_fdiv_q(q.get_mpz_t(), a.whole().get_mpz_t(), b.whole().get_mpz_t());
        return q;
    }
    return on_reals(a, b, floor_divide_reals);
}

// A word to a small power pays what GMP's power would (the same charges as below), and mostly
// stays in a word.
Outcome<Value> word_base_power(std::int64_t base, unsigned long exponent, WorkBudget& budget) {
    const std::uint64_t magnitude = base < 0 ? 0 - std::uint64_t(base) : std::uint64_t(base);
    const auto bits = std::size_t(std::bit_width(magnitude));
    // For 40, binary 101000, bits is 6 and three zeros trail, which leaves 3 odd bits. A zero base
    // is kept apart because countr_zero would count all 64 bits.
    const std::size_t odd_bits = bits == 0 ? 0 : bits - std::size_t(std::countr_zero(magnitude));
    if (!budget.spend(WorkBudget::power(odd_bits, exponent) + WorkBudget::pass(bits * exponent)))
        return WorkBudget::exhausted();
    // 10 to the 18 still fits a word; 10 to the 19 does not and is computed again by GMP. The
    // charge already made covers both ways.
    if (const auto result = word_power(base, exponent)) return Value::word(*result);
    mpz_class result(static_cast<long>(base));
    // GMP allows the same number as source and target.
    mpz_pow_ui(result.get_mpz_t(), result.get_mpz_t(), exponent);
    return result;
}

namespace {

Outcome<Value> power(const Value& a, const Value& b, WorkBudget& budget, bool shown) {
    if (both_words(a, b) && b.word() >= 0 && b.word() <= 64)
        return word_base_power(a.word(), static_cast<unsigned long>(b.word()), budget);
    if (both_whole(a, b) && b.whole_sign() >= 0) {
        const WholeView base(a);
        const WholeView exponent_view(b);
        const std::size_t bits = bits_of(a);
        const bool fits = mpz_fits_ulong_p(exponent_view.get_mpz_t());
        if (bits > 1 && (!fits || exponent_view.get() > MAX_WHOLE_BITS / bits)) return too_large();
        // For 0, 1 and -1 only the parity of a huge exponent matters.
        const unsigned long exponent =
            fits ? exponent_view.get().get_ui() : (mpz_odd_p(exponent_view.get_mpz_t()) ? 1 : 2);
        if (bits * exponent > MAX_WHOLE_BITS) return too_large();
        // GMP shifts the power of two out of the base: only the odd part costs.
        const std::size_t odd_bits = bits == 0 ? 0 : bits - mpz_scan1(base.get_mpz_t(), 0);
        if (!budget.spend(WorkBudget::power(odd_bits, exponent) +
                          WorkBudget::pass(bits * exponent)))
            return WorkBudget::exhausted();
        if (a.is_word())
            if (const auto result = word_power(a.word(), exponent)) return Value::word(*result);
        if (shown && surely_unshowable(double(exponent) * log2_magnitude(a))) return unshowable();
        mpz_class result;
        mpz_pow_ui(result.get_mpz_t(), base.get_mpz_t(), exponent);
        return result;
    }
    return real_power(a, b);
}

} // namespace

Outcome<Value> power(const Value& a, const Value& b, WorkBudget& budget) {
    return power(a, b, budget, false);
}

Outcome<Value> power_shown(const Value& a, const Value& b, WorkBudget& budget) {
    return power(a, b, budget, true);
}

Value plus(Value a) {
    return a;
}

Value negate(Value a) {
    a.negate();
    return a;
}

// Also takes whole operands, which is how power handles a negative exponent: 2 to the -3 gives
// 0.125.
Outcome<Value> real_power(const Value& x, const Value& y) {
    return on_reals(x, y, power_of_reals);
}

} // namespace velkor::arithmetic
