/*
 * Computes the fifteen named functions an expression can call, looked up through function_table().
 * A call arrives as an angle mode, the arguments and a work budget; its entry checks the argument
 * count before reading args[0], then the domain, and returns a Value or a Failure with its text
 * from messages.h. Trigonometric calls share circular and inverse, which look for an exact degree
 * value before they turn to the C library. Work on large whole numbers is charged to the budget
 * before it starts, so a refused call has not begun the costly part.
 */
#include "math_functions.h"

#include "arithmetic.h"
#include "exact_real.h"
#include "messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace velkor {
namespace {

using Args = std::span<const Value>;

// The names come as literals, measured only for a message: a QStringView of one is a call.
std::optional<Failure> expect_one(Args args, const char16_t* name) {
    if (args.size() == 1) return std::nullopt;
    // The example is made from the name: a wrong count for sqrt shows "sqrt(9)". Both markers are
    // filled by one arg() call, so a "%" in an inserted text is not taken for a marker.
    const QStringView shown(name);
    return Failure{messages::ONE_ARGUMENT.arg(shown, shown.toString() + QStringLiteral("(9)"))};
}

// An empty call is refused like one of three or more, so callers may read args[0] at once and
// args[1] when the size is not 1.
std::optional<Failure> expect_one_or_two(Args args, const char16_t* name, const char16_t* example) {
    if (!args.empty() && args.size() <= 2) return std::nullopt;
    return Failure{messages::ONE_OR_TWO_ARGUMENTS.arg(QStringView(name), QStringView(example))};
}

// Values that have no whole part cannot become whole numbers.
std::optional<Failure> check_finite_for_whole(double x) {
    // Runs before a double is made whole or compared with its floor; a nan would slip through
    // comparisons such as x < 0, which are false for it.
    if (std::isnan(x)) return Failure{messages::NAN_TO_WHOLE};
    if (std::isinf(x)) return Failure{messages::INFINITY_TO_WHOLE};
    return std::nullopt;
}

// The one argument as a double, after the count check.
Outcome<double> one_real(Args args, const char16_t* name) {
    // The count comes first: in an empty call there is no args[0] to convert.
    if (auto failed = expect_one(args, name)) return *failed;
    return args[0].nearest_real();
}

using RealFunction = double (*)(double);

// Goes beside the function pointer in circular, since a pointer cannot tell exact_circular which
// table of angles applies.
enum class Circular { Sin, Cos, Tan };
enum class Inverse { Asin, Acos, Atan };

// In degrees, the classic angles get their exact values: through π/180 in doubles sin(180)
// would be 1.2e-16 and tan(90) 1.6e16. The remainder modulo 360 is exact, so a huge multiple
// of 360 counts too. It keeps the sign of x and is compared as it is: adding 360 to a negative
// one would round (-29.999999999999996 + 360 is 330). Other angles keep the computed value
// (nothing returned).
std::optional<Outcome<Value>> exact_circular(Circular f, double x) {
    // fmod gives a result in (-360, 360) with the sign of x: 750 leaves 30 and -330 stays -330,
    // which stands for 30.
    const double signed_rest = std::fmod(x, 360.0);
    // The angle in [0, 360) that signed_rest stands for, where it is one of `angles` exactly.
    const auto at = [signed_rest](std::initializer_list<double> angles) {
        // A negative remainder is matched by moving the table angle instead: 30 - 360 = -330 is
        // exact in doubles. For 0 there is no second form, as -360 is never a remainder.
        return std::any_of(angles.begin(), angles.end(), [signed_rest](double a) {
            return signed_rest == a || (a > 0 && signed_rest == a - 360.0);
        });
    };
    // The sign follows x, so sin(-180) is -0.0, as an odd function has it.
    const double zero = std::copysign(0.0, x); // sin and tan are odd
    // True in the half turn where the sine is positive. -330 is below -180 and stands for 30, so
    // sin gives 0.5; -30 is not, stands for 330 and gives -0.5.
    const bool lower = signed_rest >= 0 ? signed_rest < 180 : signed_rest < -180;
    switch (f) {
    case Circular::Sin:
        if (at({0, 180})) return Value(zero);
        if (at({90})) return Value(1.0);
        if (at({270})) return Value(-1.0);
        if (at({30, 150, 210, 330})) return Value(lower ? 0.5 : -0.5);
        break;
    case Circular::Cos:
        if (at({90, 270})) return Value(0.0);
        if (at({0})) return Value(1.0);
        if (at({180})) return Value(-1.0);
        if (at({60, 300})) return Value(0.5);
        if (at({120, 240})) return Value(-0.5);
        break;
    case Circular::Tan:
        if (at({0, 180})) return Value(zero);
        if (at({45, 225})) return Value(1.0);
        if (at({135, 315})) return Value(-1.0);
        // A failure is an answer too. Wrapped in an Outcome it reaches the user, while nullopt
        // would send 90 on to std::tan and show a huge number.
        if (at({90, 270})) return Outcome<Value>(Failure{messages::TAN_UNDEFINED});
        break;
    }
    // Reached by angles outside the chosen function's lists: 45 is listed for tan, but sin(45) is
    // computed.
    return std::nullopt;
}

// Only inputs equal to a listed double match, so 0.4999 is computed. Zero is missing for asin and
// atan because the computed path already gives it exactly and keeps its sign; acos needs it, as
// acos(0) is 90.
std::optional<double> exact_inverse(Inverse f, double x) {
    struct Point {
        double x;
        double degrees;
    };
    static constexpr Point ASIN[] = {{0.5, 30}, {-0.5, -30}, {1, 90}, {-1, -90}};
    static constexpr Point ACOS[] = {{1, 0}, {0.5, 60}, {0, 90}, {-0.5, 120}, {-1, 180}};
    static constexpr Point ATAN[] = {{1, 45}, {-1, -45}};
    // The three arrays differ in length and so in type; each branch becomes a span to give the
    // conditional one common type.
    const std::span<const Point> points = f == Inverse::Asin   ? std::span<const Point>(ASIN)
                                          : f == Inverse::Acos ? std::span<const Point>(ACOS)
                                                               : std::span<const Point>(ATAN);
    for (const Point& p : points)
        if (p.x == x) return p.degrees;
    return std::nullopt;
}

// The angle is converted on the way in, after the exact table has had its chance; inverse converts
// on the way out.
Outcome<Value> circular(AngleMode mode, Args args, const char16_t* n, RealFunction f,
                        Circular kind) {
    auto x = one_real(args, n);
    if (!x) return x.failure();
    // Refused in radians as well: sine, cosine and tangent have no limit at infinity.
    if (std::isinf(*x)) return Failure{messages::TRIG_INFINITE};
    // Infinities have returned above, so isfinite keeps only nan from the table; it passes through
    // f and stays nan.
    if (mode.degrees && std::isfinite(*x))
        if (auto exact = exact_circular(kind, *x)) return *std::move(exact);
    return f(mode.to_angle(*x));
}

Outcome<Value> inverse(AngleMode mode, Args args, const char16_t* n, RealFunction f, Inverse kind) {
    auto x = one_real(args, n);
    if (!x) return x.failure();
    // atan takes every real, so the range test is for the other two. A nan is not greater than 1
    // and comes out as nan.
    if (kind != Inverse::Atan && std::fabs(*x) > 1.0) return Failure{messages::INVERSE_TRIG_DOMAIN};
    if (mode.degrees)
        if (auto exact = exact_inverse(kind, *x)) return *exact;
    return mode.from_angle(f(*x));
}

// Whole numbers of any size have a logarithm; within the double range the C library's is used.
Outcome<double> logarithm(const Value& v, bool base10, WorkBudget& budget) {
    // A word's double is its nearest, as GMP's would be: no GMP number is made for it.
    if (v.is_word()) {
        // Zero is refused with the negatives: the C library would give -inf for it.
        if (v.word() <= 0) return Failure{messages::LOG_DOMAIN};
        const auto x = double(v.word());
        return base10 ? std::log10(x) : std::log(x);
    }
    if (v.is_whole()) {
        if (v.whole_sign() <= 0) return Failure{messages::LOG_DOMAIN};
        if (const auto x = nearest_double(v.whole())) return base10 ? std::log10(*x) : std::log(*x);
        // Reached only by numbers with no double near them, such as 10^400, whose base 10
        // logarithm is still just 400. The budget is charged by bit length before log_of_whole
        // reads the number.
        if (!budget.spend(WorkBudget::pass(bit_length(v.whole())))) return WorkBudget::exhausted();
        return log_of_whole(v.whole(), base10);
    }
    const double x = v.real();
    // False for nan, which therefore passes on as nan, while +inf gives inf.
    if (x <= 0.0) return Failure{messages::LOG_DOMAIN};
    return base10 ? std::log10(x) : std::log(x);
}

Outcome<Value> f_sqrt(AngleMode, Args args, WorkBudget&) {
    auto x = one_real(args, u"sqrt");
    if (!x) return x.failure();
    // -0.0 is not below zero and passes, as does nan.
    if (*x < 0.0) return Failure{messages::SQRT_DOMAIN};
    return std::sqrt(*x);
}

// std::sin is a set of overloads. The lambda picks the one for double and, having no captures,
// converts to RealFunction; the five functions after this one do the same.
Outcome<Value> f_sin(AngleMode c, Args a, WorkBudget&) {
    return circular(
        c, a, u"sin", [](double x) { return std::sin(x); }, Circular::Sin);
}
Outcome<Value> f_cos(AngleMode c, Args a, WorkBudget&) {
    return circular(
        c, a, u"cos", [](double x) { return std::cos(x); }, Circular::Cos);
}
Outcome<Value> f_tan(AngleMode c, Args a, WorkBudget&) {
    return circular(
        c, a, u"tan", [](double x) { return std::tan(x); }, Circular::Tan);
}
Outcome<Value> f_asin(AngleMode c, Args a, WorkBudget&) {
    return inverse(
        c, a, u"asin", [](double x) { return std::asin(x); }, Inverse::Asin);
}
Outcome<Value> f_acos(AngleMode c, Args a, WorkBudget&) {
    return inverse(
        c, a, u"acos", [](double x) { return std::acos(x); }, Inverse::Acos);
}
Outcome<Value> f_atan(AngleMode c, Args a, WorkBudget&) {
    return inverse(
        c, a, u"atan", [](double x) { return std::atan(x); }, Inverse::Atan);
}

Outcome<Value> f_log(AngleMode, Args args, WorkBudget& budget) {
    if (auto failed = expect_one(args, u"log")) return *failed;
    auto value = logarithm(args[0], true, budget);
    if (!value) return value.failure();
    return *value;
}

// With a second argument the base is changed by division: ln(8, 2) is 2.079 / 0.693 = 3. A base
// between 0 and 1 is allowed and turns the sign, so ln(8, 0,5) is -3.
Outcome<Value> f_ln(AngleMode, Args args, WorkBudget& budget) {
    if (auto failed = expect_one_or_two(args, u"ln", u"ln(8, 2)")) return *failed;
    auto value = logarithm(args[0], false, budget);
    if (!value) return value.failure();
    if (args.size() == 1) return *value;
    auto base = logarithm(args[1], false, budget);
    if (!base) return base.failure();
    // The natural logarithm is zero only at 1, so this one test finds the base that would divide
    // by zero.
    if (*base == 0.0) return Failure{messages::LOG_BASE_ONE};
    return *value / *base;
}

Outcome<Value> f_abs(AngleMode, Args args, WorkBudget&) {
    if (auto failed = expect_one(args, u"abs")) return *failed;
    // The least 64-bit number has no positive counterpart in the type: std::abs of
    // -9223372036854775808 would overflow, so it skips this line.
    if (args[0].is_word() && args[0].word() != std::numeric_limits<std::int64_t>::min())
        return Value::word(std::abs(args[0].word()));
    // GMP's abs is an expression not yet evaluated; mpz_class computes the number here.
    if (args[0].is_whole()) return mpz_class(abs(args[0].whole().get()));
    return std::fabs(args[0].real());
}

// round(x, n) for a whole x: nothing when the answer is x itself (n ≥ 0) or 0 (10^-n beyond
// x); otherwise the power 10^-n, the quotient of x by it and the product back.
std::size_t round_cost(const mpz_class& x, const mpz_class& places) {
    // 1234 at -5 places is free: 5 exceeds its 4 digits and the answer is 0. At -4 places it is
    // still charged, since a number such as 5678 rounds up to 10000. Past this test -places is no
    // larger than a digit count, so get_ui below loses nothing.
    if (sgn(places) >= 0 || -places > mpz_sizeinbase(x.get_mpz_t(), 10)) return 0;
    const std::size_t x_bits = bit_length(x);
    const auto scale_bits =
        std::size_t(std::ceil(double(mpz_class(-places).get_ui()) * std::log2(10.0)));
    // An upper bound: 1234567 has 21 bits and 1000 has 10, giving 12, while the quotient 1235
    // needs 11. A scale as long as x or longer leaves a quotient of 0 or 1, hence one bit.
    const std::size_t quotient_bits = x_bits > scale_bits ? x_bits - scale_bits + 1 : 1;
    // 10^n is 2^n·5^n: the power of five is what GMP computes.
    const auto five_bits = std::size_t(std::ceil(std::log2(5.0)));
    return WorkBudget::power(five_bits, mpz_class(-places).get_ui()) +
           WorkBudget::quotient(x_bits, scale_bits) +
           WorkBudget::product(quotient_bits, scale_bits);
}

// A whole x never passes through a double here, so its digits are kept at any size.
Outcome<Value> round_places(const Value& x, const Value& places, WorkBudget& budget) {
    if (!places.is_whole()) return Failure{messages::ROUND_PLACES_WHOLE};
    if (x.is_whole()) {
        if (!budget.spend(round_cost(x.whole(), places.whole()))) return WorkBudget::exhausted();
        return round_whole_to_places(x.whole(), places.whole());
    }
    const auto rounded = round_real_to_places(x.real(), places.whole());
    // Rounding up can leave the double range: 1.7e308 at -308 places would be 2e308.
    if (!rounded) return Failure{messages::RESULT_OUT_OF_RANGE};
    return *rounded;
}

Outcome<Value> f_round(AngleMode, Args args, WorkBudget& budget) {
    // In the example the comma without a blank is the decimal point, so the call has two
    // arguments, 2.675 and 2.
    if (auto failed = expect_one_or_two(args, u"round", u"round(2,675, 2)")) return *failed;
    if (args.size() == 2) return round_places(args[0], args[1], budget);
    if (args[0].is_whole()) return args[0];
    if (auto failed = check_finite_for_whole(args[0].real())) return *failed;
    // 2.5 gives 2 and 3.5 gives 4 under the default rounding mode, which nearbyint follows.
    return whole_of_integral(std::nearbyint(args[0].real())); // ties to even
}

Outcome<Value> to_whole(Args args, const char16_t* name, RealFunction f) {
    if (auto failed = expect_one(args, name)) return *failed;
    // A whole number is its own floor and ceiling; through a double it would lose digits above
    // 2^53.
    if (args[0].is_whole()) return args[0];
    if (auto failed = check_finite_for_whole(args[0].real())) return *failed;
    return whole_of_integral(f(args[0].real()));
}

// Towards minus infinity, not towards zero: floor(-2.5) is -3, where f_ceil gives -2.
Outcome<Value> f_floor(AngleMode, Args args, WorkBudget&) {
    return to_whole(args, u"floor", [](double x) { return std::floor(x); });
}
Outcome<Value> f_ceil(AngleMode, Args args, WorkBudget&) {
    return to_whole(args, u"ceil", [](double x) { return std::ceil(x); });
}

Outcome<Value> f_fact(AngleMode, Args args, WorkBudget& budget) {
    auto n = checked_factorial_argument(args);
    if (!n) return n.failure();
    // Charged before GMP starts; the result is the exact integer, not a double.
    if (!budget.spend(WorkBudget::factorial(*n))) return WorkBudget::exhausted();
    mpz_class result;
    mpz_fac_ui(result.get_mpz_t(), *n);
    return result;
}

Outcome<Value> f_pow(AngleMode, Args args, WorkBudget&) {
    if (args.size() != 2) return Failure{messages::POW_ARGUMENTS};
    return arithmetic::real_power(args[0], args[1]);
}

// The size must match the list: a sixteenth entry would not compile, and a missing one would leave
// an entry with an empty name and a null call.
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

double AngleMode::to_angle(double x) const {
    constexpr double DEGREES_TO_RADIANS = std::numbers::pi / 180.0;
    return degrees ? x * DEGREES_TO_RADIANS : x;
}

// The counterpart of to_angle: a computed 1 radian becomes about 57.2958 degrees.
double AngleMode::from_angle(double x) const {
    constexpr double RADIANS_TO_DEGREES = 180.0 / std::numbers::pi;
    return degrees ? x * RADIANS_TO_DEGREES : x;
}

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const FunctionEntry> function_table() {
    return FUNCTIONS;
}

Outcome<unsigned long> checked_factorial_argument(std::span<const Value> args) {
    // One text answers a wrong count, a negative, a fraction and a number above 170; only +inf and
    // nan get their own.
    const Failure bad{messages::BAD_FACTORIAL};
    if (args.size() != 1) return bad;
    const Value& v = args[0];
    if (v.is_word()) {
        if (v.word() < 0 || v.word() > 170) return bad;
        return static_cast<unsigned long>(v.word());
    }
    if (v.is_whole()) {
        const WholeView n(v);
        if (sgn(n.get()) < 0 || n.get() > 170) return bad;
        // get_ui keeps just the low bits of a larger number, so the range tests must come first.
        return n.get().get_ui();
    }
    const double x = v.real();
    // Takes -inf as well, which is why only +inf and nan remain for the next check.
    if (x < 0.0) return bad;
    // +inf and nan have no whole part to compare with
    if (auto failed = check_finite_for_whole(x)) return *failed;
    // 5.0 is accepted as 5 and 5.5 is refused. After both tests the cast drops no fraction and
    // cannot overflow.
    if (x != std::floor(x) || x > 170.0) return bad;
    return static_cast<unsigned long>(x);
}

} // namespace velkor
