/*
 * Checks that numbers are rounded to doubles, to decimal places and to whole numbers exactly as
 * IEEE 754 does with ties going to even. Fixed cases sit on the borders where a rounding changes
 * direction, becomes subnormal or leaves the range of a double. Two further tests compare many
 * seeded random inputs with the standard library, bit sign included where it matters. A result too
 * large for a double is expected to be empty from the rounding and quotient functions, but
 * infinite from the literal reader. The tests share no state and may run in any order.
 */
#include "exact_real.h"

#include <QTest>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace velkor;

namespace {
// The shift is done on a GMP integer, so it is exact for exponents far past 64, such as the 3000
// used below.
mpz_class two_to(unsigned long n) {
    return mpz_class(1) << n;
}
double smallest_subnormal() {
    return std::ldexp(1.0, -1074);
}
} // namespace

class TestExactReal : public QObject {
    Q_OBJECT
private slots:
    void nearest_double_ties_to_even();
    void quotient_is_correctly_rounded();
    void rounding_to_places();
    void literals();
    void short_decimals_read_as_the_general_reader_does();
    void nearest_whole_as_the_library_rounds();
};

void TestExactReal::nearest_double_ties_to_even() {
    // Doubles are 2 apart from 2^53 on, so 2^53 + 1 is a tie and falls to 2^53, while 2^53 + 3
    // lies between + 2 and + 4 and rises to + 4. Together they tell ties to even from always up or
    // always down.
    QCOMPARE(nearest_double(two_to(53) + 1), std::ldexp(1.0, 53));
    QCOMPARE(nearest_double(two_to(53) + 3), std::ldexp(1.0, 53) + 4);
    QCOMPARE(nearest_double(-(two_to(53) + 3)), -(std::ldexp(1.0, 53) + 4));
    // Up to 53 bits every whole number is a double: the widest ones on either side of the border.
    QCOMPARE(nearest_double(two_to(53) - 1), std::ldexp(1.0, 53) - 1);
    QCOMPARE(nearest_double(-(two_to(53) - 1)), -(std::ldexp(1.0, 53) - 1));
    QCOMPARE(nearest_double(two_to(53)), std::ldexp(1.0, 53));
    // mpz_get_d would truncate this one
    QCOMPARE(nearest_double(two_to(60) - 1), std::ldexp(1.0, 60));
    // The border of the range: below 2^1024 - 2^970 the largest double, from there infinity.
    QCOMPARE(nearest_double(two_to(1024) - two_to(970) - 1), DBL_MAX);
    // This is the midpoint between DBL_MAX, 2^1024 - 2^971, and 2^1024. The tie goes to the even
    // side, which is out of range, so there is no value.
    QVERIFY(!nearest_double(two_to(1024) - two_to(970)));
    QCOMPARE(nearest_double(0), 0.0);
}

void TestExactReal::quotient_is_correctly_rounded() {
    QCOMPARE(correctly_rounded_quotient(1, 3), 1.0 / 3.0);
    // Both operands are beyond the double range, so converting them before dividing would give
    // infinity over infinity.
    QCOMPARE(correctly_rounded_quotient(two_to(2000) + 1, two_to(1999)), 2.0);
    QCOMPARE(correctly_rounded_quotient(mpz_class(10) * two_to(3000), two_to(3000)), 10.0);
    // Into the subnormal range, with its ties.
    QCOMPARE(correctly_rounded_quotient(1, two_to(1074)), smallest_subnormal());
    // In units of the smallest subnormal, 2^-1074, the quotient is 0.5, a tie that goes to 0. The
    // next two are 1.5, a tie that goes to 2, and 0.75, which goes to 1.
    QCOMPARE(correctly_rounded_quotient(1, two_to(1075)), 0.0);
    QCOMPARE(correctly_rounded_quotient(3, two_to(1075)), 2 * smallest_subnormal());
    QCOMPARE(correctly_rounded_quotient(3, two_to(1076)), smallest_subnormal());
    QCOMPARE(correctly_rounded_quotient(two_to(1075) + 1, two_to(2149)), smallest_subnormal());
    // A quotient that rounds to zero keeps its sign. signbit is needed because -0.0 compares equal
    // to 0.0.
    QVERIFY(std::signbit(*correctly_rounded_quotient(-1, two_to(1080))));
    QVERIFY(std::signbit(*correctly_rounded_quotient(0, -5)));
    QCOMPARE(correctly_rounded_quotient(two_to(1024) - two_to(970) - 1, 1), DBL_MAX);
    QVERIFY(!correctly_rounded_quotient(two_to(1024), 1));
    QVERIFY(!correctly_rounded_quotient(two_to(3000), 3));
}

void TestExactReal::rounding_to_places() {
    QCOMPARE(round_real_to_places(2.675, 2), 2.67); // 2.675 is 2.67499999... in binary
    // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 hundredths go to 12 and
    // 37.5 to 38.
    QCOMPARE(round_real_to_places(0.125, 2), 0.12);
    QCOMPARE(round_real_to_places(0.375, 2), 0.38);
    QCOMPARE(round_real_to_places(1250.0, -2), 1200.0);
    QCOMPARE(round_real_to_places(1350.0, -2), 1400.0);
    // Places far beyond the number's size: 400 decimals still leave enough digits to read back the
    // same double, and a unit of 10^400 swallows 1e300 whole.
    QCOMPARE(round_real_to_places(5e-324, 400), 5e-324);
    QCOMPARE(round_real_to_places(1e300, -400), 0.0);
    // To a unit of 10^308, about 1.8e308 becomes 2e308, which no double holds.
    QVERIFY(!round_real_to_places(DBL_MAX, -308));

    // 1.5 tens go to 2 and 2.5 tens also to 2. The negative cases mirror this: -0.5 tens go to 0
    // and -1.5 to -2.
    QCOMPARE(round_whole_to_places(15, -1), mpz_class(20));
    QCOMPARE(round_whole_to_places(25, -1), mpz_class(20));
    QCOMPARE(round_whole_to_places(-5, -1), mpz_class(0));
    QCOMPARE(round_whole_to_places(-15, -1), mpz_class(-20));
    QCOMPARE(round_whole_to_places(999, -3), mpz_class(1000));
    QCOMPARE(round_whole_to_places(500, -3), mpz_class(0));
    QCOMPARE(round_whole_to_places(1234, 5), mpz_class(1234));
    // The number of places may itself be huge. The answer must come without building 10 to that
    // power, which would not fit in memory.
    QCOMPARE(round_whole_to_places(5, mpz_class("-1000000000000000")), mpz_class(0));
}

void TestExactReal::literals() {
    // Half the smallest subnormal is about 2.47e-324: 3e-324 lies above it and rounds up, 2e-324
    // lies below and becomes zero.
    QCOMPARE(parse_real_literal("3e-324"), smallest_subnormal());
    QCOMPARE(parse_real_literal("2e-324"), 0.0);
    QCOMPARE(parse_real_literal("1e999"), HUGE_VAL);
    QCOMPARE(parse_real_literal("0.000001e-400"), 0.0);
    QCOMPARE(parse_real_literal("1000000e305"), HUGE_VAL);
    // This exponent does not fit in 64 bits, so it must not wrap round to a small or negative one.
    QCOMPARE(parse_real_literal("1e99999999999999999999"), HUGE_VAL);
    // Zero digits give zero whatever the exponent, so the size of the exponent alone cannot decide
    // for infinity.
    QCOMPARE(parse_real_literal("0e999999"), 0.0);
    QCOMPARE(parse_real_literal(".5"), 0.5);
    QCOMPARE(parse_real_literal("5."), 5.0);
    QCOMPARE(parse_real_literal("1.7976931348623158e308"), DBL_MAX);
}

// Short decimals take a quicker way (one division); at its borders (15 and 16 digits, 22 and 23
// places, 2^53) and everywhere else it must give the double the general reader gives.
void TestExactReal::short_decimals_read_as_the_general_reader_does() {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(20261221);
    const auto reference = [](const std::string& text) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    for (int i = 0; i < 200'000; ++i) {
        const std::size_t digits = 1 + random() % 17;
        std::string text;
        for (std::size_t d = 0; d < digits; ++d)
            text += char('0' + random() % 10);
        // Up to `digits` the point goes into the text, so ".123" and "123." occur as well. Beyond
        // it, the excess of 1 to 7 becomes 13 to 19 zeros after "0.".
        const std::size_t point = random() % (digits + 8);
        if (point <= digits)
            text.insert(point, ".");
        else
            text = "0." + std::string(point - digits + 12, '0') + text; // 22 places and more
        const double read = parse_real_literal(text);
        QVERIFY2(read == reference(text), text.c_str());
    }
    // A single division rounds once if both operands are exact. Whole numbers are exact up to
    // 2^53, and 10^22 is the largest power of ten a double holds exactly.
    for (const char* text : {"9007199254740993.5", "900719925474099.3", "0.0000000000000000000001",
                             "0.00000000000000000000001", "999999999999999", "4.35"})
        QCOMPARE(parse_real_literal(text), reference(text));
}

// nearest_whole stands for std::nearbyint: halves on both sides of even and odd wholes, signed
// zeros, the 2^52 border where every double becomes whole, subnormals, inf, nan and random doubles
// of every size.
void TestExactReal::nearest_whole_as_the_library_rounds() {
    // 0.49999999999999994 is the double just below 0.5: adding 0.5 and taking the floor would
    // wrongly give 1. 4503599627370495.5 is 2^52 - 0.5, a tie that must reach 2^52.
    std::vector<double> xs = {0.0,
                              0.5,
                              1.5,
                              2.5,
                              0.49999999999999994,
                              1e-320,
                              DBL_MIN,
                              DBL_MAX,
                              INFINITY,
                              NAN,
                              0x1p52,
                              0x1p53,
                              0x1p51 + 0.5,
                              4503599627370495.5,
                              std::nextafter(0x1p52, 0.0)};
    for (double k = 0; k < 40; ++k)
        for (const double d : {-0.5, -0.25, 0.25, 0.5})
            xs.push_back(k + d);
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 20'000; ++i) {
        const std::uint64_t bits = random();
        double x = 0;
        // Raw bits taken as a double spread evenly over the exponents, so most of these are huge
        // or tiny and few have both a whole part and a fraction.
        std::memcpy(&x, &bits, sizeof x);
        xs.push_back(x);
        // The shift leaves 53 bits, which a double holds exactly, and ldexp then moves 0 to 63 of
        // them behind the point.
        xs.push_back(std::ldexp(double(bits >> 11), -int(i % 64))); // near the whole numbers
    }
    for (const double x : xs)
        for (const double v : {x, -x}) {
            const double got = velkor::nearest_whole(v);
            const double want = std::nearbyint(v);
            // NaN equals nothing, itself included, so it needs its own test. The signs are
            // compared because -0.25 must give -0.0, which == cannot tell from 0.0.
            QVERIFY2((std::isnan(got) && std::isnan(want)) ||
                         (got == want && std::signbit(got) == std::signbit(want)),
                     qPrintable(QString::number(v, 'g', 17)));
        }
}

QTEST_GUILESS_MAIN(TestExactReal)
#include "tst_exact_real.moc"
