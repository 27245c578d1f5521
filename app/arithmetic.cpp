/*
 * Applies each operator to two operands that may be whole numbers or doubles. Two whole operands
 * stay exact through GMP, except that true division rounds its quotient to a double; other pairs
 * go through on_reals. In the whole branches the checks come first, the budget charge next and the
 * GMP call last, so a refused operation has done no long computation. Failures come back inside
 * the Outcome and are passed on unchanged.
 */
#include "arithmetic.h"

#include "exact_real.h"
#include "messages.h"

#include <cmath>
#include <functional>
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

// Floor of the exact quotient of two doubles, computed as IEEE remainders allow.
Outcome<Value> floor_divide_reals(double a, double b) {
    if (b == 0.0) return by_zero();
    const double mod = std::fmod(a, b);
    double div = (a - mod) / b;
    // fmod takes the sign of a, so div is the quotient cut toward zero. When the remainder and b
    // differ in sign the floor lies one lower: -7 by 2 has mod -1 and div -3, which becomes -4.
    if (mod != 0.0 && ((b < 0) != (mod < 0))) div -= 1.0;
    // A zero quotient keeps the sign of the true one, so -0.0 by 5 stays -0.0.
    if (div == 0.0) return std::copysign(0.0, a / b);
    double floored = std::floor(div);
    // The division by b may round to just below a whole number. Floor would then lose a full unit,
    // and this step gives it back.
    if (div - floored > 0.5) floored += 1.0;
    return floored;
}

// Sums and differences of whole numbers: at most one bit longer than the longer operand.
std::optional<Failure> pay_for_sum(const Value& a, const Value& b, WorkBudget& budget) {
    const std::size_t a_bits = bit_length(a.whole());
    const std::size_t b_bits = bit_length(b.whole());
    if (std::max(a_bits, b_bits) + 1 > MAX_WHOLE_BITS) return too_large();
    if (!budget.spend(WorkBudget::sum(std::max(a_bits, b_bits), std::min(a_bits, b_bits))))
        return WorkBudget::exhausted();
    return std::nullopt;
}

// `op` on both operands as doubles, once each has one.
template <typename Op> Outcome<Value> on_reals(const Value& a, const Value& b, Op op) {
    // The left operand is converted first, so its failure is the one reported when neither has a
    // double.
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
    // An infinite operand may rightly give an infinite result. Only infinity that arises from two
    // finite operands counts as overflow below, as with 10.0 to the 400.
    const bool finite = std::isfinite(x) && std::isfinite(y);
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
    return mpz_class(a.whole() + b.whole());
}

Outcome<Value> subtract(const Value& a, const Value& b, WorkBudget& budget) {
    if (!both_whole(a, b)) return on_reals(a, b, std::minus<>());
    if (auto failed = pay_for_sum(a, b, budget)) return *failed;
    return mpz_class(a.whole() - b.whole());
}

Outcome<Value> multiply(const Value& a, const Value& b, WorkBudget& budget) {
    if (!both_whole(a, b)) return on_reals(a, b, std::multiplies<>());
    const std::size_t a_bits = bit_length(a.whole());
    const std::size_t b_bits = bit_length(b.whole());
    // A product has at most as many bits as both operands together. The bound may be one bit too
    // high, so a product right at the limit can be refused.
    if (a_bits + b_bits > MAX_WHOLE_BITS) return too_large();
    if (!budget.spend(WorkBudget::product(a_bits, b_bits))) return WorkBudget::exhausted();
    return mpz_class(a.whole() * b.whole());
}

Outcome<Value> true_divide(const Value& a, const Value& b, WorkBudget& budget) {
    if (both_whole(a, b)) {
        if (sgn(b.whole()) == 0) return by_zero();
        if (!budget.spend(WorkBudget::pass(bit_length(a.whole()) + bit_length(b.whole()))))
            return WorkBudget::exhausted();
        // The operands are not turned into doubles first: two numbers beyond the double range can
        // still have an ordinary quotient, and rounding once keeps it correct.
        const auto quotient = correctly_rounded_quotient(a.whole(), b.whole());
        if (!quotient) return Failure{messages::RESULT_OUT_OF_RANGE};
        return *quotient;
    }
    return on_reals(a, b, divide_reals);
}

Outcome<Value> floor_divide(const Value& a, const Value& b, WorkBudget& budget) {
    if (both_whole(a, b)) {
        if (sgn(b.whole()) == 0) return by_zero();
        if (!budget.spend(WorkBudget::quotient(bit_length(a.whole()), bit_length(b.whole()))))
            return WorkBudget::exhausted();
        mpz_class q;
        // The fdiv variant rounds toward minus infinity, which keeps whole operands in step with
        // floor_divide_reals.
        mpz_fdiv_q(q.get_mpz_t(), a.whole().get_mpz_t(), b.whole().get_mpz_t());
        return q;
    }
    return on_reals(a, b, floor_divide_reals);
}

Outcome<Value> power(const Value& a, const Value& b, WorkBudget& budget) {
    // A negative exponent leaves the whole numbers and takes the path through doubles at the end:
    // 2 to the -1 is 0.5.
    if (both_whole(a, b) && sgn(b.whole()) >= 0) {
        const std::size_t bits = bit_length(a.whole());
        const bool fits = mpz_fits_ulong_p(b.whole().get_mpz_t());
        // Dividing the limit by bits, rather than multiplying by an exponent of unknown size,
        // keeps the test itself from overflowing.
        if (bits > 1 && (!fits || b.whole() > MAX_WHOLE_BITS / bits)) return too_large();
        // For 0, 1 and -1 only the parity of a huge exponent matters.
        const unsigned long exponent =
            fits ? b.whole().get_ui() : (mpz_odd_p(b.whole().get_mpz_t()) ? 1 : 2);
        if (bits * exponent > MAX_WHOLE_BITS) return too_large();
        // GMP shifts the power of two out of the base: only the odd part costs.
        const std::size_t odd_bits = bits == 0 ? 0 : bits - mpz_scan1(a.whole().get_mpz_t(), 0);
        if (!budget.spend(WorkBudget::power(odd_bits, exponent) +
                          WorkBudget::pass(bits * exponent)))
            return WorkBudget::exhausted();
        mpz_class result;
        mpz_pow_ui(result.get_mpz_t(), a.whole().get_mpz_t(), exponent);
        return result;
    }
    return real_power(a, b);
}

Value plus(Value a) {
    return a;
}

Value negate(Value a) {
    a.negate();
    return a;
}

Outcome<Value> real_power(const Value& x, const Value& y) {
    return on_reals(x, y, power_of_reals);
}

} // namespace velkor::arithmetic
