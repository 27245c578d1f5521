/*
 * Carries out the functions an expression can call by name, through one table that pairs names
 * with handlers of a common signature. A handler checks its argument count, then the domain, then
 * computes, and reports bad input by throwing EvaluationError. abs, round, floor and ceil take
 * whole numbers without going through a double, while sqrt, pow and the trigonometric functions
 * convert first. The calculator's angle conversion is applied to the input of sin, cos and tan,
 * but to the result of their inverses.
 */
#include "math_functions.h"

#include "arithmetic.h"
#include "evaluation_error.h"
#include "exact_real.h"
#include "messages.h"
#include "safe_calculator.h"

#include <array>
#include <cmath>

namespace velkor {
namespace {

using Args = std::span<const Value>;

void expect_one(Args args, QStringView name) {
    if (args.size() != 1)
        throw EvaluationError(
            messages::ONE_ARGUMENT.arg(name, name.toString() + QStringLiteral("(9)")));
}

void expect_one_or_two(Args args, QStringView name, QStringView example) {
    if (args.empty() || args.size() > 2)
        throw EvaluationError(messages::ONE_OR_TWO_ARGUMENTS.arg(name, example));
}

// Values that have no whole part cannot become whole numbers.
void check_finite_for_whole(double x) {
    if (std::isnan(x)) throw EvaluationError(messages::NAN_TO_WHOLE);
    if (std::isinf(x)) throw EvaluationError(messages::INFINITY_TO_WHOLE);
}

using RealFunction = double (*)(double);

// A whole number too large for a double already throws in to_double. Infinity is refused here
// because it has no position on the circle; nan passes through and comes out as nan.
Value circular(const SafeCalculator& calc, Args args, QStringView n, RealFunction f) {
    expect_one(args, n);
    const double x = args[0].to_double();
    if (std::isinf(x)) throw EvaluationError(messages::TRIG_INFINITE);
    return f(calc._to_angle(x));
}

// `bounded` is set for asin and acos, which exist only from -1 to 1. atan takes every real,
// infinities included. A nan fails the comparison, so it is not refused but handed on to f.
Value inverse(const SafeCalculator& calc, Args args, QStringView n, RealFunction f, bool bounded) {
    expect_one(args, n);
    const double x = args[0].to_double();
    if (bounded && std::fabs(x) > 1.0) throw EvaluationError(messages::INVERSE_TRIG_DOMAIN);
    return calc._from_angle(f(x));
}

// Whole numbers of any size have a logarithm; within the double range the C library's is used.
double logarithm(const Value& v, bool base10, WorkBudget& budget) {
    if (v.is_whole()) {
        if (sgn(v.whole()) <= 0) throw EvaluationError(messages::LOG_DOMAIN);
        // A whole number such as 10^400 has no nearest double (the range ends near 1.8 × 10^308),
        // so it falls through to log_of_whole.
        if (const auto x = nearest_double(v.whole())) return base10 ? std::log10(*x) : std::log(*x);
        budget.spend(bit_length(v.whole()) / 16);
        return log_of_whole(v.whole(), base10);
    }
    const double x = v.real();
    if (x <= 0.0) throw EvaluationError(messages::LOG_DOMAIN);
    return base10 ? std::log10(x) : std::log(x);
}

Value f_sqrt(const SafeCalculator&, Args args, WorkBudget&) {
    expect_one(args, u"sqrt");
    const double x = args[0].to_double();
    if (x < 0.0) throw EvaluationError(messages::SQRT_DOMAIN);
    return std::sqrt(x);
}

Value f_sin(const SafeCalculator& c, Args a, WorkBudget&) {
    return circular(c, a, u"sin", [](double x) { return std::sin(x); });
}
Value f_cos(const SafeCalculator& c, Args a, WorkBudget&) {
    return circular(c, a, u"cos", [](double x) { return std::cos(x); });
}
Value f_tan(const SafeCalculator& c, Args a, WorkBudget&) {
    return circular(c, a, u"tan", [](double x) { return std::tan(x); });
}
Value f_asin(const SafeCalculator& c, Args a, WorkBudget&) {
    return inverse(
        c, a, u"asin", [](double x) { return std::asin(x); }, true);
}
Value f_acos(const SafeCalculator& c, Args a, WorkBudget&) {
    return inverse(
        c, a, u"acos", [](double x) { return std::acos(x); }, true);
}
Value f_atan(const SafeCalculator& c, Args a, WorkBudget&) {
    return inverse(
        c, a, u"atan", [](double x) { return std::atan(x); }, false);
}

Value f_log(const SafeCalculator&, Args args, WorkBudget& budget) {
    expect_one(args, u"log");
    return logarithm(args[0], true, budget);
}

Value f_ln(const SafeCalculator&, Args args, WorkBudget& budget) {
    expect_one_or_two(args, u"ln", u"ln(8, 2)");
    const double value = logarithm(args[0], false, budget);
    if (args.size() == 1) return value;
    // Change of base: ln(8, 2) is 2,079… / 0,693…, about 3. A base of zero or less has already
    // thrown in logarithm, and base 1 has logarithm 0, which would divide by zero. A base between
    // 0 and 1 is allowed and turns the sign round.
    const double base = logarithm(args[1], false, budget);
    if (base == 0.0) throw EvaluationError(messages::LOG_BASE_ONE);
    return value / base;
}

Value f_abs(const SafeCalculator&, Args args, WorkBudget&) {
    expect_one(args, u"abs");
    // Going through GMP also covers the word -2^63, whose absolute value does not fit a machine
    // word.
    if (args[0].is_whole()) return mpz_class(abs(args[0].whole()));
    return std::fabs(args[0].real());
}

Value round_places(const Value& x, const Value& places, WorkBudget& budget) {
    // The test is on the form, not the amount: a double 2.0 is refused as well.
    if (!places.is_whole()) throw EvaluationError(messages::ROUND_PLACES_WHOLE);
    if (x.is_whole()) {
        // A power of ten about the size of x, then a division by it.
        if (sgn(places.whole()) < 0) budget.spend(4 * bit_length(x.whole()));
        return round_whole_to_places(x.whole(), places.whole());
    }
    const auto rounded = round_real_to_places(x.real(), places.whole());
    if (!rounded) throw EvaluationError(messages::RESULT_OUT_OF_RANGE);
    return *rounded;
}

Value f_round(const SafeCalculator&, Args args, WorkBudget& budget) {
    expect_one_or_two(args, u"round", u"round(2,675, 2)");
    if (args.size() == 2) return round_places(args[0], args[1], budget);
    if (args[0].is_whole()) return args[0];
    check_finite_for_whole(args[0].real());
    // nearbyint follows the current rounding mode, to nearest by default: 2,5 gives 2 and 3,5
    // gives 4. The finite check must come first, since inf and nan have no whole number to become.
    return whole_of_integral(std::nearbyint(args[0].real())); // ties to even
}

// Whole numbers return untouched, as a trip through double would lose digits beyond 2^53. For
// reals f picks the direction: -2,5 becomes -3 with floor and -2 with ceil.
Value to_whole(Args args, QStringView name, RealFunction f) {
    expect_one(args, name);
    if (args[0].is_whole()) return args[0];
    check_finite_for_whole(args[0].real());
    return whole_of_integral(f(args[0].real()));
}

Value f_floor(const SafeCalculator&, Args args, WorkBudget&) {
    return to_whole(args, u"floor", [](double x) { return std::floor(x); });
}
Value f_ceil(const SafeCalculator&, Args args, WorkBudget&) {
    return to_whole(args, u"ceil", [](double x) { return std::ceil(x); });
}

Value f_fact(const SafeCalculator&, Args args, WorkBudget&) {
    mpz_class result;
    // The checked argument lies between 0 and 170, so get_ui loses neither sign nor digits. The
    // factorial itself is exact.
    mpz_fac_ui(result.get_mpz_t(), checked_factorial_argument(args).get_ui());
    return result;
}

// Both arguments become doubles before the power is taken, so a whole number beyond 53 bits may be
// rounded first, and one beyond the double range throws.
Value f_pow(const SafeCalculator&, Args args, WorkBudget&) {
    if (args.size() != 2) throw EvaluationError(messages::POW_ARGUMENTS);
    return arithmetic::real_power(args[0].to_double(), args[1].to_double());
}

// A new function needs its handler, a row here and a larger array size; a size left too large
// would add empty entries at the end.
constexpr std::array<FunctionEntry, 15> FUNCTIONS = {{
    {u"sqrt", f_sqrt},
    {u"sin", f_sin},
    {u"cos", f_cos},
    {u"tan", f_tan},
    {u"asin", f_asin},
    {u"acos", f_acos},
    {u"atan", f_atan},
    {u"log", f_log},
    {u"ln", f_ln},
    {u"abs", f_abs},
    {u"round", f_round},
    {u"floor", f_floor},
    {u"ceil", f_ceil},
    {u"fact", f_fact},
    {u"pow", f_pow},
}};

} // namespace

// The span stays valid for the whole run, since the table has static storage.
std::span<const FunctionEntry> function_table() {
    return FUNCTIONS;
}

// Accepts whole amounts from 0 to 170 in either form, so a double 5.0 counts as 5 while 5.5 is
// refused. 170! is the last factorial within the double range. The sign test comes before the
// finite check, so -inf gets the factorial message, while +inf and nan get their own.
mpz_class checked_factorial_argument(std::span<const Value> args) {
    if (args.size() != 1) throw EvaluationError(messages::BAD_FACTORIAL);
    const Value& v = args[0];
    if (v.is_whole()) {
        if (sgn(v.whole()) < 0 || v.whole() > 170) throw EvaluationError(messages::BAD_FACTORIAL);
        return v.whole();
    }
    const double x = v.real();
    if (x < 0.0) throw EvaluationError(messages::BAD_FACTORIAL);
    check_finite_for_whole(x); // +inf and nan have no whole part to compare with
    if (x != std::floor(x) || x > 170.0) throw EvaluationError(messages::BAD_FACTORIAL);
    return whole_of_integral(x);
}

} // namespace velkor
