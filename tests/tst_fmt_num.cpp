#include "evaluation_error.h"
#include "fmt_num.h"

#include <QRandomGenerator>
#include <QTest>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using velkor::fmt_num;
using velkor::Value;

namespace {
mpz_class power(unsigned long base, unsigned long exponent) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), base, exponent);
    return p;
}
mpz_class factorial(unsigned long n) {
    mpz_class f;
    mpz_fac_ui(f.get_mpz_t(), n);
    return f;
}
// The bytes a batch writer appends for a value: the UTF-8 of the shown text, or the failure's
// message after "error " with nothing appended.
QString appended(const Value& value) {
    std::string out = "before ";
    if (const auto failed = velkor::append_number(value, out))
        return out == "before " ? "error " + failed->message : "appended on failure";
    return QString::fromUtf8(out).mid(7);
}
QString formatted(const Value& value) {
    const auto text = velkor::format_number(value);
    return text ? *text : "error " + text.failure().message;
}
} // namespace

class TestFmtNum : public QObject {
    Q_OBJECT
private slots:
    void reals_data();
    void reals();
    void wholes_data();
    void wholes();
    void digit_limit();
    void wholes_against_gmp();
    void quick_forms_match_the_general_ones();
    void words_appended();
};

void TestFmtNum::reals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Two rules meet in these rows. Twelve significant digits are kept: 1234567890.125 has ten
    // before the comma, so two remain, and the exact tie goes to the even 12. A value less than
    // 1e-12 from a whole number is shown as that number: 2.0000000000001 gives 2, and -1e-13 gives
    // 0 without a sign.
    const QList<std::tuple<const char*, double, const char*>> rows = {
        {"grouping", 1234567.89, "1.234.567,89"},
        {"0.1+0.2", 0.1 + 0.2, "0,3"},
        {"1/3", 1.0 / 3, "0,333333333333"},
        {"2/3", 2.0 / 3, "0,666666666667"},
        {"twelve digits", 1234.5678901234, "1.234,56789012"},
        {"-0.5", -0.5, "-0,5"},
        {"0.0001", 0.0001, "0,0001"},
        {"0.00001", 0.00001, "0,00001"},
        {"0.00000015", 0.00000015, "0,00000015"},
        {"-0.00001", -0.00001, "-0,00001"},
        {"tie to even down", 1234567890.125, "1.234.567.890,12"},
        {"tie to even up", 1234567890.375, "1.234.567.890,38"},
        {"exactly 1e-12 away", 1e-12, "0,000000000001"},
        {"small significant", 0.00001234567890123, "0,0000123456789012"},
        {"99999999999.5", 99999999999.5, "99.999.999.999,5"},
        {"-1234.5", -1234.5, "-1.234,5"},
        {"12", 12.0, "12"},
        {"6760", 6760.0, "6.760"},
        {"-1234", -1234.0, "-1.234"},
        {"1e20", 1e20, "100.000.000.000.000.000.000"},
        {"1e15", 1e15, "1.000.000.000.000.000"},
        {"1e-13", 1e-13, "0"},
        {"-1e-13", -1e-13, "0"},
        {"-0.0", -0.0, "0"},
        {"1e-16", 1e-16, "0"},
        {"2.0000000000001", 2.0000000000001, "2"},
        {"0.9999999999999999", 0.9999999999999999, "1"},
        {"6.1e-17", 6.1e-17, "0"},
        // Not idempotent at the edge: the shown text's own double lies within 1e-12 of -1.
        {"1.2e-12 from -1", -0.9999999999988, "-0,999999999999"},
        {"-0.999999999999", -0.999999999999, "-1"},
        {"inf", inf, "inf"},
        {"-inf", -inf, "-inf"},
        {"nan", std::nan(""), "nan"},
        // twelve significant digits leave no fraction: the shortest exact digits instead
        {"123456789012.5", 123456789012.5, "123.456.789.012,5"},
        {"2.000000000004", 2.000000000004, "2,000000000004"},
        {"123456789012.125", 123456789012.125, "123.456.789.012,125"},
        {"99999999999.99", 99999999999.99, "99.999.999.999,99"},
        {"1.000000000001", 1.000000000001, "1,000000000001"},
        {"12345678901.04", 12345678901.04, "12.345.678.901,04"},
    };
    for (const auto& [name, value, expected] : rows)
        QTest::newRow(name) << value << QString::fromUtf8(expected);
}

void TestFmtNum::reals() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(fmt_num(Value(value)), expected);
    QCOMPARE(appended(Value(value)), expected);
}

void TestFmtNum::wholes_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");
    // 170! is the largest factorial within the double range, so its square is far outside it. Such
    // wholes are expected as plain digits, without dots.
    const mpz_class beyond = factorial(170) * factorial(170);
    // 2^970 above this is the midpoint to 2^1024. The row that stays below it still has a finite
    // nearest double and is grouped; the row exactly on it rounds to infinity and is not.
    const mpz_class largest = power(2, 1024) - power(2, 971); // the largest finite double
    mpz_class fact_170_14;
    mpz_pow_ui(fact_170_14.get_mpz_t(), factorial(170).get_mpz_t(), 14);
    const QList<std::tuple<const char*, mpz_class, QString>> rows = {
        {"zero", 0, "0"},
        {"-1234", -1234, "-1.234"},
        {"fact(25) exactly", factorial(25), "15.511.210.043.330.985.984.000.000"},
        {"fact(35) exactly, past two limbs", factorial(35),
         "10.333.147.966.386.144.929.666.651.337.523.200.000.000"},
        {"2^53+1 exactly", power(2, 53) + 1, "9.007.199.254.740.993"},
        {"beyond the double range", beyond, QString::fromStdString(beyond.get_str())},
        {"fact(170)^14, 4297 digits", fact_170_14, QString()},
        {"nearest double is the largest", largest + power(2, 969) - 1, QString()},
        {"nearest double is infinite", largest + power(2, 970),
         QString::fromStdString(mpz_class(largest + power(2, 970)).get_str())},
    };
    // The number travels as decimal text, and wholes() builds it again from that without loss.
    for (const auto& [name, n, expected] : rows)
        QTest::newRow(name) << QString::fromStdString(n.get_str()) << expected;
}

void TestFmtNum::wholes() {
    QFETCH(QString, digits);
    QFETCH(QString, expected);
    const QString text = fmt_num(Value(mpz_class(digits.toStdString())));
    QCOMPARE(appended(Value(mpz_class(digits.toStdString()))), text);
    if (expected.isEmpty()) {
        // Only the grouping is checked: the digits themselves are the value's.
        QCOMPARE(QString(text).remove(u'.'), digits);
        QCOMPARE(text.contains(u'.'), digits.size() < 320);
    } else {
        QCOMPARE(text, expected);
    }
}

void TestFmtNum::digit_limit() {
    const mpz_class most = power(10, 4300) - 1;
    QCOMPARE(fmt_num(Value(most)).size(), 4300);
    QCOMPARE(fmt_num(Value(mpz_class(-most))).size(), 4301);
    for (const mpz_class& n : {most, mpz_class(most + 1), mpz_class(-most - 1)})
        QCOMPARE(appended(Value(n)), formatted(Value(n)));
    for (const mpz_class& n : {mpz_class(most + 1), mpz_class(-most - 1)}) {
        try {
            fmt_num(Value(n));
            QFAIL("a number of 4301 digits must not be shown");
        } catch (const velkor::EvaluationError& e) {
            QCOMPARE(e.message(), "Sayı 4300 basamak sınırını aşıyor; metne çevrilemez.");
        }
    }
}

// Below 2^128 the digits are worked out by machine divisions, in pieces of 19; above, by GMP.
// The borders of the pieces and of the limbs on both sides of 2^128, and random sizes up to 200
// bits, against GMP's own conversion.
void TestFmtNum::wholes_against_gmp() {
    std::vector<mpz_class> values;
    for (const unsigned long k : {18ul, 19ul, 20ul, 37ul, 38ul, 39ul, 57ul, 58ul})
        for (const int d : {-1, 0, 1})
            values.push_back(power(10, k) + d);
    for (const unsigned long b :
         {63ul, 64ul, 65ul, 127ul, 128ul, 129ul, 191ul, 192ul, 193ul, 200ul})
        for (const int d : {-1, 0, 1})
            values.push_back(power(2, b) + d);
    values.push_back(power(10, 19) * power(10, 19) - 1); // 38 nines
    values.push_back(factorial(35));                     // 133 bits
    gmp_randclass random(gmp_randinit_default);
    random.seed(20261221);
    for (int i = 0; i < 20'000; ++i)
        values.push_back(random.get_z_bits(1 + i % 200));
    for (const mpz_class& n : values)
        for (const mpz_class& v : {n, mpz_class(-n)})
            QCOMPARE(fmt_num(Value(v)), velkor::turkish_notation(v.get_str()));
    for (std::size_t i = 0; i < values.size(); i += 97)
        QCOMPARE(appended(Value(values[i])), fmt_num(Value(values[i])));
}

// A whole number in a machine word is appended by its own grouping loop; the general writer,
// its digits in Turkish notation, is its twin: at each group's border, both ends and at random.
void TestFmtNum::words_appended() {
    std::vector<std::int64_t> words = {0, std::numeric_limits<std::int64_t>::max(),
                                       std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t p = 1;; p *= 10) { // up to 10^18, the last power of ten in a word
        for (const std::int64_t d : {-1, 0, 1})
            words.push_back(p + d);
        if (p == 1'000'000'000'000'000'000) break;
    }
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 10'000; ++i)
        words.push_back(std::int64_t(random() >> (i % 64)));
    for (const std::int64_t w : words)
        for (const std::int64_t v : {w, w == std::numeric_limits<std::int64_t>::min() ? w : -w}) {
            QCOMPARE(appended(Value::word(v)), velkor::turkish_notation(std::to_string(v)));
            QCOMPARE(appended(Value::word(v)), fmt_num(Value::word(v)));
        }
}

// The quick forms of a real (a whole below 2^62, a short decimal) against the general ones, at
// random doubles, short decimals, their neighbours a few units of the last place away, and
// wholes at the 2^62 and 1e-12 borders: seeded, the same on every run.
void TestFmtNum::quick_forms_match_the_general_ones() {
    QRandomGenerator random(62);
    std::vector<double> values;
    for (int n = 0; n < 20000; ++n) {
        const auto bits = random.generate64();
        const double any = std::bit_cast<double>(bits);
        if (std::isfinite(any)) values.push_back(any);
        // m / 10^k with up to 15 digits, and its neighbours
        const auto digits = int(random.bounded(1, 16));
        const double m = std::floor(random.generateDouble() * std::pow(10.0, digits));
        const double decimal = (bits & 1 ? -m : m) / std::pow(10.0, int(random.bounded(0, 19)));
        values.push_back(decimal);
        double near = decimal;
        for (int ulps = int(random.bounded(1, 4)); ulps > 0; --ulps)
            near = std::nextafter(near, bits & 2 ? INFINITY : -INFINITY);
        values.push_back(near);
        const double whole = std::ldexp(1.0, 62) - double(random.bounded(0, 2048));
        values.push_back(bits & 4 ? whole : -whole);
        values.push_back(m + (bits & 8 ? 1 : -1) * random.generateDouble() * 2e-12);
    }
    int quick = 0;
    for (const double x : values) {
        char out[48];
        const std::size_t n = velkor::quick_plain_real(x, 12, out);
        if (n == 0) continue;
        ++quick;
        const std::string general = velkor::plain_real_by_rules(x, 12);
        if (std::string(out, n) != general)
            QFAIL(qPrintable(
                QStringLiteral("%1: quick %2, general %3")
                    .arg(x, 0, 'g', 17)
                    .arg(QLatin1String(out, qsizetype(n)), QString::fromStdString(general))));
    }
    QVERIFY2(quick > int(values.size()) / 3, qPrintable(QString::number(quick)));
}

QTEST_GUILESS_MAIN(TestFmtNum)
#include "tst_fmt_num.moc"
