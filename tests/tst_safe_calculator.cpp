/*
 * Checks the calculator from typed text to exact value, failure message and failure place. Most
 * tests are tables: a data function adds rows of input and expected text, and one shared
 * comparison evaluates the input and compares the outcome, which names the kind of number as well
 * as its digits. The others go below the text interface, to the arithmetic with its work budget,
 * the parser, the normaliser and the display path, where a value's text alone would not show what
 * was charged or how early a text was refused. Calculators and budgets are built anew for an
 * evaluation, so no test depends on the one before it.
 */
#include "arithmetic.h"
#include "display_result.h"
#include "evaluation_error.h"
#include "exact_real.h"
#include "fmt_num.h"
#include "normalizer.h"
#include "parser.h"
#include "safe_calculator.h"
#include "tokenizer.h"
#include "work_budget.h"

#include <QSet>
#include <QTest>
#include <functional>
#include <limits>
#include <random>

using velkor::EvaluationError;
using velkor::SafeCalculator;
using velkor::Value;

namespace {

// "whole <digits>", "real <shortest>" or "error <message>".
QString outcome(const QString& input, const QString& mode = QStringLiteral("DEG")) {
    // evaluate() reports failure by throwing, and the catch turns it into text, so that a table
    // can mix values and failures. Only EvaluationError is caught: another exception is not an
    // expected outcome and leaves the function.
    try {
        // raw_text() tells the kind before the digits, so "whole 2" and "real 2" differ: 6/3 must
        // give the second, 7÷÷2 a whole 3.
        return QString::fromStdString(SafeCalculator(mode).evaluate(input).raw_text());
    } catch (const EvaluationError& e) {
        return QStringLiteral("error ") + e.message();
    }
}

// One table row; both pointers refer to UTF-8 string literals, which outlive the test run, so
// nothing is copied or freed.
struct Row {
    const char* input;
    const char* expected;
};

// Fills the table of the running data function. The columns have to exist before the first row,
// and their names are the ones the tests fetch. The input serves as the row's tag too, so a
// failing row is named by its text.
void add_rows(std::initializer_list<Row> rows) {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    for (const Row& row : rows)
        QTest::newRow(row.input) << QString::fromUtf8(row.input) << QString::fromUtf8(row.expected);
}

// The 307 digits of 170!, the largest factorial the calculator accepts, written out so that the
// result is compared with a fixed text and not with a second computation. It ends in 41 zeros, one
// for each factor 5 in 170!: 34 + 6 + 1.
const QString FACT_170 = QStringLiteral(
    "725741561530799896739672821112926311471699168129645137654357779890056184340170615785235074"
    "924261745951149099123783852077666602256544275302532890077320751090240043028005829560396661"
    "259965825710439855829425756896631343961226257109494680671120556888045719334021266145280000"
    "0000000000000000000000000000000000000");

} // namespace

// Qt Test calls the private slots as tests and pairs each with the slot of the same name plus
// "_data", if there is one; a slot without such a twin runs once. The helper at the end is no
// slot, so it is never run as a test by itself.
class TestSafeCalculator : public QObject {
    Q_OBJECT
private slots:
    void operators_data();
    void operators() { compare_outcome(); }
    void functions_data();
    void functions() { compare_outcome(); }
    void failures_data();
    void failures() { compare_outcome(); }
    void syntax_data();
    void syntax() { compare_outcome(); }
    void exactness_data();
    void exactness() { compare_outcome(); }
    void classic_degree_angles_data();
    void classic_degree_angles() { compare_outcome(); }
    void failure_places_data();
    void failure_places();
    void comments_data();
    void comments();

    void large_whole_numbers();
    void hostile_shapes();
    void sums_at_the_size_cap();
    void word_sums_charged_as_wholes();
    void cheap_large_work_evaluates_data();
    void cheap_large_work_evaluates();
    void refused_work_data();
    void refused_work();
    void charged_work_data();
    void charged_work();
    void unshowable_results_data();
    void unshowable_results();
    void ascii_names_data();
    void ascii_names();
    void function_names_by_letters();
    void logarithms_of_words_data();
    void logarithms_of_words();
    void length_limit();
    void radians_mode();

private:
    // The body of the plain table tests. A failing QCOMPARE returns from this helper only, not
    // from its caller, which does no harm as long as the call is the last statement of the slot.
    // Angles are in degrees here, the default mode of outcome().
    static void compare_outcome() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(outcome(input), expected);
    }
};

// The kind of the result is part of the rule. "/" gives a real even when it divides evenly, while
// "//" on whole numbers gives a whole and rounds down: -7//2 is -4, not -3. 1÷÷0,1 is 9 because
// the double nearest to 0,1 lies a little above it. Powers group from the right, 2^3^2 = 2^9 =
// 512, and bind tighter than a sign, so -2^2 is -4. Infinity, nan and the sign of zero pass
// through as values.
void TestSafeCalculator::operators_data() {
    // In the notation rows "." before exactly three digits separates thousands, so 1.500 is a
    // whole 1500, and even 0.001 is 1. Of several commas only the last is decimal: 1,234,567 gives
    // 1234.567. A per cent sign scales its own number and nothing else, so 200+10% is 200 + 0,1.
    // With digits directly behind it, 50%3 is 50 × 13 = 650.
    add_rows({
        {"2^15", "whole 32768"},
        {"2^-15", "real 3.0517578125e-05"},
        {"2^3^2", "whole 512"},
        {"-2^2", "whole -4"},
        {"2^-1", "real 0.5"},
        {"2××3", "whole 8"},
        {"7÷÷2", "whole 3"},
        {"-7//2", "whole -4"},
        {"1÷÷0,1", "real 9"},
        {"1/0,1", "real 10"},
        {"-7,5//2", "real -4"},
        {"1e999//2", "real nan"},
        {"1/3", "real 0.3333333333333333"},
        {"6/3", "real 2"},
        {"50%", "real 0.5"},
        {"200+10%", "real 200.1"},
        {"50%3", "whole 650"},
        // "%" before a number, as on Turkish invoices: that number per cent
        {"%18", "real 0.18"},
        {"1.250,00*%18", "real 225"},
        {"1.250,00×%18", "real 225"},
        {"1.250+%18", "real 1250.18"},
        {"200*%10", "real 20"},
        {"200 × % 10", "real 20"},
        {"%1.234,5", "real 12.345"},
        {"-%18", "real -0.18"},
        {"(%18)", "real 0.18"},
        {"pow(%50, 2)", "real 0.25"},
        {"%1e−3", "real 1e-05"},
        {"5%%3", "real 0.65"},
        // where an operand begins: after an argument comma too, with or without a blank
        {"ln(8,%50)", "real -3"},
        {"ln(8, %50)", "real -3"},
        {"pow(2,%50)", "real 1.4142135623730951"},
        {"pow(2, %50)", "real 1.4142135623730951"},
        {"%.5", "real 0.005"},
        {"%1.", "real 0.01"},
        {"%1.e3", "real 10"},
        // one "=" at the end, as on a desk calculator
        {"2+3=", "whole 5"},
        {"2+3 = ", "whole 5"},
        {"(2,5)=", "real 2.5"},
        {"1.500", "whole 1500"},
        {"1,5", "real 1.5"},
        {"1.234,5×2", "real 2469"},
        {"1,234,567", "real 1234.567"},
        {"0.001", "whole 1"},
        {"12.345,678.9", "real 12345.6789"},
        {"1.", "real 1"},
        {"--5", "whole 5"},
        {"+-+5", "whole -5"},
        {"-(2,5)", "real -2.5"},
        {"(-8)^3", "whole -512"},
        {"(-8,0)^3", "real -512"},
        {"2^0,5", "real 1.4142135623730951"},
        {"0^0", "whole 1"},
        {"True + 1", "whole 2"},
        {"False", "whole 0"},
        {"5#9", "whole 5"},
        {"1e155×1e155", "real inf"},
        {"1e999-1e999", "real nan"},
        {"1e999^2", "real inf"},
        {"(1e999)^-1", "real 0"},
        {"(-1e999)^0,5", "real inf"},
        {"2^(1e999-1e999)", "real nan"},
        {"0/-5", "real -0"},
        {"0,0*-1", "real -0"},
        {"pi", "real 3.141592653589793"},
        {"π", "real 3.141592653589793"},
        {"tau", "real 6.283185307179586"},
        {"e", "real 2.718281828459045"},
    });
}

// A half rounds to the even neighbour: round(2.5) is 2, round(3,5) is 4, and 25 to tens is 20.
// What counts is the double, not the typed decimal: 2,675 is stored slightly below itself and
// gives 2.67. With one argument round gives a whole number; with a digit count it keeps the kind
// of its argument, so round(1250, -2) is whole 1200 and round(1250,0, -2) is real.
void TestSafeCalculator::functions_data() {
    // An argument comma needs a blank where digits follow: round(1,5,2) has one argument, 15,2,
    // and gives 15. pow gives a real even for whole arguments, unlike "^". Logarithms accept whole
    // numbers beyond the range of a double: log(fact(170)^2) is about 2 × 306,86.
    add_rows({
        {"√(9)", "real 3"},
        {"sqrt(-0,0)", "real -0"},
        {"sin(30)", "real 0.5"},
        {"cos(90)", "real 0"},
        {"tan(90)", "error tan, 90° ve ona 180°'nin katları eklenen açılarda tanımsızdır: tan(90), "
                    "tan(270) …"},
        {"asin(1)", "real 90"},
        {"atan(1e999)", "real 90"},
        {"acos(1e999-1e999)", "real nan"},
        {"log(1000)", "real 3"},
        {"sqrt(144)+5^2", "real 37"},
        {"255+6505", "whole 6760"},
        {"ln(8, 2)", "real 3"},
        {"ln(1e999)", "real inf"},
        {"log(fact(170)^2)", "real 613.7215639896566"},
        {"ln(fact(170)^2)", "real 1413.1461244915747"},
        {"abs(-5)", "whole 5"},
        {"abs(-2,5)", "real 2.5"},
        {"round(2.5)", "whole 2"},
        {"round(3,5)", "whole 4"},
        {"round(-2,5)", "whole -2"},
        {"round(7)", "whole 7"},
        {"round(1,5,2)", "whole 15"},
        {"round(2,567, 2)", "real 2.57"},
        {"round(2.567, 2)", "whole 2567"},
        {"round(2,675, 2)", "real 2.67"},
        {"round(0,125, 2)", "real 0.12"},
        {"round(0,375, 2)", "real 0.38"},
        {"round(1250, -2)", "whole 1200"},
        {"round(1250,0, -2)", "real 1200"},
        {"round(15, -1)", "whole 20"},
        {"round(25, -1)", "whole 20"},
        {"round(-5, -1)", "whole 0"},
        {"round(-15, -1)", "whole -20"},
        {"round(-0,4, 0)", "real -0"},
        {"round(5, -10^15)", "whole 0"},
        {"round(2,5, 10^15)", "real 2.5"},
        {"round(2,5, -10^15)", "real 0"},
        {"round(1e999, 2)", "real inf"},
        {"floor(-2,5)", "whole -3"},
        {"ceil(-2,5)", "whole -2"},
        {"floor(7)", "whole 7"},
        {"fact(0)", "whole 1"},
        {"fact(5,0)", "whole 120"},
        // a whole number kept by GMP although it is small, as floor and round give them
        {"fact(floor(5,5))", "whole 120"},
        {"fact(round(1e-300))", "whole 1"},
        {"fact((2^15)^5//(2^15)^5*3)", "whole 6"},
        {"fact(True)", "whole 1"},
        {"fact(25)", "whole 15511210043330985984000000"},
        {"fact(35)", "whole 10333147966386144929666651337523200000000"},
        {"pow(2, 3)", "real 8"},
        {"pow(pi,2)", "real 9.869604401089358"},
        {"pow(10, -400)", "real 0"},
        {"pow(2, 1e999-1e999)", "real nan"},
        {"(sin)(30)", "real 0.5"},
        {"ｓｉｎ(30)", "real 0.5"},
    });
}

// Where a text has more than one fault, the row fixes which one is told. An unsupported operator
// is refused before its operands are looked at, so 1 << foo(2) does not mention foo, and (1/0) ==
// 1 does not mention the division. In foo(1) + bar the left side fails first. Arguments are
// evaluated before they are counted: sqrt(1/0, 2) reports the division by zero.
void TestSafeCalculator::failures_data() {
    // The exponent of "^" may run from -15 to 15, and the limit is checked before computing. pow()
    // has no such limit and works in reals: pow(10, 400) fails by its range instead, and pow(10,
    // -400) in the functions table is 0. pow(2,3) has a single argument, 2,3, hence the message
    // that shows the blank. Names are reported after normalisation, so √9 appears as sqrt9.
    add_rows({
        {"", "error Lütfen bir işlem girin."},
        {" \t\u00a0\u3000", "error Lütfen bir işlem girin."},
        {"None", "error Geçersiz değer."},
        {"'abc'", "error Geçersiz değer."},
        {"\"a\" 'b' + 1", "error Geçersiz değer."},
        {"sin", "error Bilinmeyen ifade: sin"},
        {"√9", "error Bilinmeyen ifade: sqrt9"},
        {"x100", "error Bilinmeyen ifade: x100"},
        {"é05", "error Bilinmeyen ifade: é05"},
        {"Ｔｒｕｅ", "error Bilinmeyen ifade: True"},
        // "%" after a comma starts the next value, never the digits of the one before it
        {"round(2,%50)", "error round için basamak sayısı tam sayı olmalıdır."},
        {"1,%18", "error Geçersiz veya desteklenmeyen ifade."},
        {"5,%3", "error Geçersiz veya desteklenmeyen ifade."},
        {"1 << foo(2)", "error Desteklenmeyen işlem."},
        {"1 | 2", "error Desteklenmeyen işlem."},
        {"1 & 2", "error Desteklenmeyen işlem."},
        {"8 >> 1", "error Desteklenmeyen işlem."},
        {"2 @ 3", "error Desteklenmeyen işlem."},
        {"2^16", "error Üs değeri çok büyük."},
        {"2^15.5", "error Üs değeri çok büyük."},
        {"2^-16", "error Üs değeri çok büyük."},
        {"2^1e999", "error Üs değeri çok büyük."},
        {"~1", "error Desteklenmeyen işaret."},
        {"not 1", "error Desteklenmeyen işaret."},
        {"not 1 | 2", "error Desteklenmeyen işaret."},
        {"2(3)", "error Geçersiz fonksiyon."},
        {"sin(30)(2)", "error Geçersiz fonksiyon."},
        {"pi.real(2)", "error Geçersiz fonksiyon."},
        {"pi(2)", "error Desteklenmeyen fonksiyon: pi"},
        {"foo(1) + bar", "error Desteklenmeyen fonksiyon: foo"},
        {"foo(x=1)", "error Desteklenmeyen fonksiyon: foo"},
        {"sqrt(x=4)", "error Geçersiz veya desteklenmeyen ifade."},
        {"fact(171)", "error Faktöriyel 0-170 arası tam sayılarla çalışır."},
        {"fact(-1)", "error Faktöriyel 0-170 arası tam sayılarla çalışır."},
        {"fact(2,5)", "error Faktöriyel 0-170 arası tam sayılarla çalışır."},
        {"fact()", "error Faktöriyel 0-170 arası tam sayılarla çalışır."},
        {"fact(1, 2)", "error Faktöriyel 0-170 arası tam sayılarla çalışır."},
        {"fact(-1e999)", "error Faktöriyel 0-170 arası tam sayılarla çalışır."},
        {"fact(fact(170)^2)", "error Faktöriyel 0-170 arası tam sayılarla çalışır."},
        {"fact(1e155×1e155)", "error Sonsuz değer tam sayıya çevrilemez."},
        {"fact(1e999-1e999)", "error Tanımsız değer (nan) tam sayıya çevrilemez."},
        {"5,", "error Geçersiz veya desteklenmeyen ifade."},
        {"1.234,", "error Geçersiz veya desteklenmeyen ifade."},
        {"(1, 2)", "error Geçersiz veya desteklenmeyen ifade."},
        {"()", "error Geçersiz veya desteklenmeyen ifade."},
        {"1 < 2", "error Geçersiz veya desteklenmeyen ifade."},
        {"1 < 2 < 3", "error Geçersiz veya desteklenmeyen ifade."},
        {"1 is not 2", "error Geçersiz veya desteklenmeyen ifade."},
        {"1 not in 2", "error Geçersiz veya desteklenmeyen ifade."},
        {"(1/0) == 1", "error Geçersiz veya desteklenmeyen ifade."},
        {"1 and 2", "error Geçersiz veya desteklenmeyen ifade."},
        {"not 1 or 2", "error Geçersiz veya desteklenmeyen ifade."},
        {"1 if 2 else 3", "error Geçersiz veya desteklenmeyen ifade."},
        {"pi[0]", "error Geçersiz veya desteklenmeyen ifade."},
        {"pi.real", "error Geçersiz veya desteklenmeyen ifade."},
        {"[1, 2]", "error Geçersiz veya desteklenmeyen ifade."},
        {"[]", "error Geçersiz veya desteklenmeyen ifade."},
        {"7/0", "error Sıfıra bölme hatası."},
        {"7,0//0", "error Sıfıra bölme hatası."},
        {"7/0,0", "error Sıfıra bölme hatası."},
        {"0^-1", "error Sıfırın negatif kuvveti tanımsızdır."},
        {"pow(0, -1e999)", "error Sıfırın negatif kuvveti tanımsızdır."},
        {"(-8)^(1/3)", "error Negatif sayının ondalıklı kuvveti gerçek sayı değildir."},
        {"pow(-8, 1/3)", "error Negatif sayının ondalıklı kuvveti gerçek sayı değildir."},
        {"1e155^3", "error Sonuç gösterilebilecek aralığın dışında."},
        {"pow(10, 400)", "error Sonuç gösterilebilecek aralığın dışında."},
        {"round(1,7976931348623157e308, -308)", "error Sonuç gösterilebilecek aralığın dışında."},
        {"fact(170)^2 + 0,5", "error Tam sayı, ondalık sayıya çevrilemeyecek kadar büyük."},
        {"sqrt(fact(170)^2)", "error Tam sayı, ondalık sayıya çevrilemeyecek kadar büyük."},
        {"sqrt(-1)", "error Negatif sayının karekökü alınamaz."},
        {"sin(1e155×1e155)", "error Sonsuz bir açının trigonometrik değeri yoktur."},
        {"asin(2)", "error asin ve acos -1 ile 1 arasında değer alır."},
        {"log(0)", "error Logaritma yalnızca pozitif sayılar için tanımlıdır."},
        {"ln(-1)", "error Logaritma yalnızca pozitif sayılar için tanımlıdır."},
        {"ln(8, 0)", "error Logaritma yalnızca pozitif sayılar için tanımlıdır."},
        {"ln(8, 1)", "error Logaritma tabanı 1 olamaz."},
        {"round(2,5, 0,5)", "error round için basamak sayısı tam sayı olmalıdır."},
        {"round(1e999)", "error Sonsuz değer tam sayıya çevrilemez."},
        {"floor(1e999-1e999)", "error Tanımsız değer (nan) tam sayıya çevrilemez."},
        {"sqrt(4, 5)", "error sqrt tek değer alır; örnek: sqrt(9)."},
        {"ln()",
         "error ln bir ya da iki değer alır; değerleri virgül ve boşlukla ayırın: ln(8, 2)."},
        {"pow(2,3)", "error pow iki değer alır; değerleri virgül ve boşlukla ayırın: pow(2, 3)."},
        {"sqrt(1/0, 2)", "error Sıfıra bölme hatası."},
    });
}

// A text that cannot be parsed gets the most specific message that fits. In "1+)" the surplus
// bracket is told and not the missing operand, while in "(1+)" the bracket belongs there, so the
// operand is what is missing.
void TestSafeCalculator::syntax_data() {
    // Characters are not all treated alike. A no-break space between tokens is an invalid
    // character, although a text of nothing but blanks counts as empty. Full-width letters fold
    // for names, so ｐｉ is pi, but a full-width "not" is no keyword. A single "=" at the end is
    // dropped, which leaves nothing of the text "=" and so asks for an expression.
    add_rows({
        {"2+", "error Sözdizimi hatası: işlem yarım kalmış."},
        {"(2", "error Sözdizimi hatası: kapanmamış parantez."},
        {"2)", "error Sözdizimi hatası: fazladan kapanan parantez."},
        {"1+)", "error Sözdizimi hatası: fazladan kapanan parantez."},
        {")", "error Sözdizimi hatası: fazladan kapanan parantez."},
        {"Aem011.-5", "error Sözdizimi hatası."}, // an attribute without its name
        // a bracket that closes one is needed: the operand before it is missing
        {"(1+)", "error Sözdizimi hatası: işlem yarım kalmış."},
        {"sqrt(2+)", "error Sözdizimi hatası: işlem yarım kalmış."},
        {"(2*)", "error Sözdizimi hatası: işlem yarım kalmış."},
        {"((3-))", "error Sözdizimi hatası: işlem yarım kalmış."},
        // "*%" is never a power; "%" wants a number beside it
        {"2*%",
         "error Sözdizimi hatası: \"%\" işaretinin önünde ya da hemen ardında bir sayı olmalı."},
        {"%",
         "error Sözdizimi hatası: \"%\" işaretinin önünde ya da hemen ardında bir sayı olmalı."},
        {"%(5)",
         "error Sözdizimi hatası: \"%\" işaretinin önünde ya da hemen ardında bir sayı olmalı."},
        // "=" anywhere but once at the end stays what it was
        {"2==", "error Sözdizimi hatası: işlem yarım kalmış."},
        {"2+3==", "error Sözdizimi hatası: işlem yarım kalmış."},
        {"2=3", "error Sözdizimi hatası."},
        {"=", "error Lütfen bir işlem girin."},
        {"1 2", "error Sözdizimi hatası."},
        {"0x100", "error Sözdizimi hatası."},
        {"1_000", "error Sözdizimi hatası."},
        {"ｎｏｔ 1", "error Sözdizimi hatası."},
        {"2 $ 3", "error Sözdizimi hatası: geçersiz karakter: $"},
        {"1\u00a0+ 2", "error Sözdizimi hatası: geçersiz karakter: U+00A0"},
        {"'abc", "error Sözdizimi hatası: kapanmamış tırnak."},
        // A line break ends the expression outside brackets, whatever stood before it.
        {"1\n+2", "error Sözdizimi hatası."},
        {"1\r+2", "error Sözdizimi hatası."},
        {"1\r\n+2", "error Sözdizimi hatası."},
        {"1+\r2", "error Sözdizimi hatası: işlem yarım kalmış."},
        {"(1\n+2)", "whole 3"},
        {"(1\r+2)", "whole 3"},
        {"(1\r\n+2)", "whole 3"},
        {"1\n#not\n", "whole 1"},
        {"5\r\n", "whole 5"},
        {"#first\n1", "error Sözdizimi hatası."},
        {"#first\r1", "error Sözdizimi hatası."},
        {"2+\n", "error Sözdizimi hatası: işlem yarım kalmış."},
        // A backslash continues nothing.
        {"1 +\\\n 2", "error Sözdizimi hatası: geçersiz karakter: \\"},
        {"\t1 +\f2", "whole 3"},
        {".05", "real 0.05"},
        {"1+.05", "real 1.05"},
        {".005", "real 0.005"},
        {"5.", "real 5"},
        {"1e308", "real 1e+308"},
        {"1e100", "real 1e+100"},
        {"1E-2", "real 0.01"},
        {"ｐｉ", "real 3.141592653589793"},
        {"ℯ", "real 2.718281828459045"},
        {"ϖ", "real 3.141592653589793"},
    });
}

// Borders between whole numbers and doubles. 9007199254740993 is 2^53 + 1: exact as a whole, but
// adding 0,0 makes it a double, and the tie goes to the even neighbour, ...992; 2^53 + 3 goes up
// to ...996 by the same rule. 3e-324 rounds to the smallest positive double, shown as 5e-324,
// while 2e-324 is less than half of it and becomes 0.
void TestSafeCalculator::exactness_data() {
    // A true quotient of whole numbers is formed without turning each side into a double first:
    // fact(170)^2 has no double, yet divided by fact(170) it gives one. Only a quotient that is
    // itself out of range fails, as the division by 3 does.
    add_rows({
        {"3e-324", "real 5e-324"},
        // A quotient in the subnormal range is rounded there too (not to 1e-323).
        {"(5*(2^10)^15*(2^10)^5+1)/(((2^15)^15)^5*(2^15)^10)", "real 1.5e-323"},
        {"2e-324", "real 0"},
        {"1e999", "real inf"},
        {"-1e999", "real -inf"},
        {"9007199254740993", "whole 9007199254740993"},
        {"9007199254740993+0,0", "real 9007199254740992"},
        {"9007199254740995+0,0", "real 9007199254740996"},
        {"fact(170)^2 / fact(170)", "real 7.257415615307999e+306"},
        {"fact(170)^2 // fact(170) - fact(170)", "whole 0"},
        {"1 / (fact(170)^2)", "real 0"},
        {"-1 / (fact(170)^2)", "real -0"},
        {"fact(170)^2 / 3", "error Sonuç gösterilebilecek aralığın dışında."},
    });
}

// Whole numbers far beyond a double and a machine word must keep every digit, up to the size cap.
void TestSafeCalculator::large_whole_numbers() {
    QCOMPARE(outcome("fact(170)"), "whole " + FACT_170);
    // floor, round and abs of a whole number must hand it on as it is. A detour through a double
    // would fail here, since fact(170)^2 has about 614 digits and a double ends near 1,8e308.
    QCOMPARE(outcome("floor(fact(170)^2)"), outcome("fact(170)^2"));
    QCOMPARE(outcome("round(fact(170)^2)"), outcome("fact(170)^2"));
    QCOMPARE(outcome("abs(-fact(170)^2)"), outcome("fact(170)^2"));

    // Evaluation itself has no limit on digits; the 4300 digit limit belongs to showing a number.
    // log10 of 170! is about 306,86, and 15 times that is 4602,9, so the power has 4603 digits.
    const Value v = SafeCalculator().evaluate("fact(170)^15");
    // whole() is meant for whole values, so the kind is checked before the digits are read.
    QVERIFY(v.is_whole());
    QCOMPARE(v.whole().get().get_str().size(), std::size_t{4603});

    // 2^759375 stays under the 2^20-bit bound; its square would not.
    const QString tower = "((((2^15)^15)^15)^15)^15";
    // The exponent is 15^5 = 759375, reached in steps because each "^" takes at most 15. A power
    // of two has one bit more than its exponent: 759376.
    QCOMPARE(velkor::bit_length(SafeCalculator().evaluate(tower).whole()), std::size_t{759376});
    QCOMPARE(outcome(tower + "*" + tower),
             "error Sonuç çok büyük: tam sayılar en çok 1.048.576 bit olabilir.");
    // 170! has about 1020 bits. To the power 225 that makes some 229 000 bits, well under the cap;
    // one more ^15 makes about 3,4 million and is refused.
    QVERIFY(SafeCalculator().evaluate("(fact(170)^15)^15").is_whole());
    QCOMPARE(outcome("(((fact(170))^15)^15)^15"),
             "error Sonuç çok büyük: tam sayılar en çok 1.048.576 bit olabilir.");
}

// Texts built to strain one limit each: nesting depth, chains of signs, length, odd characters and
// sheer computing work. Each must end in a value or an ordinary failure.
void TestSafeCalculator::hostile_shapes() {
    // 179 brackets on each side and the digit make 359 code points, almost the deepest nesting
    // that the limit of 360 lets through.
    QCOMPARE(outcome(QString("(").repeated(179) + "1" + QString(")").repeated(179)), "whole 1");
    // 359 signs and the digit fill the limit of 360 exactly, and an odd number of minus signs
    // leaves -1.
    QCOMPARE(outcome(QString("-").repeated(359) + "1"), "whole -1");
    QCOMPARE(outcome(QString("not ").repeated(89) + "1"), "error Desteklenmeyen işaret.");
    // The chain is worked out from the right: 2^2 = 4, 2^4 = 16, and the next power would need the
    // exponent 16, one more than allowed. It stops there, long before the numbers grow.
    QCOMPARE(outcome(QString("2^").repeated(100) + "2"), "error Üs değeri çok büyük.");
    // 100 001 code points: refused for the length alone, with no attempt to add anything up.
    QCOMPARE(outcome(QString("1+").repeated(50000) + "1"), "error İşlem çok uzun.");
    // A QString carries its length, so the null character does not end the text. It reaches the
    // tokenizer and is named by its code, as it has no visible form.
    QCOMPARE(outcome(QString("1") + QChar(u'\0')),
             "error Sözdizimi hatası: geçersiz karakter: U+0000");
    // Each part is allowed on its own (3.7 ms of GMP power); together they exceed the work one
    // evaluation may do.
    const QString too_much =
        "error İşlem çok fazla hesap gerektiriyor; daha küçük sayılarla deneyin.";
    // 15 × 4 × 15 makes the 900th power of 170!, about 917 000 bits. That is under the size cap,
    // and a sum of two adds a single bit, so only the work budget can refuse the sum.
    const QString heavy = "((fact(170)^15)^4)^15";
    QVERIFY(SafeCalculator().evaluate(heavy).is_whole());
    QCOMPARE(outcome(heavy + "+" + heavy), too_much);
    // Found by the fuzzer: under the size cap, but 6 ms of GMP power.
    QCOMPARE(outcome("------((fact(170))^15)*(--------((fact(170))^11)**6)^15"), too_much);
}

// A sum may reach the size cap but not pass it; the check is on the operands, before adding.
void TestSafeCalculator::sums_at_the_size_cap() {
    using velkor::arithmetic::MAX_WHOLE_BITS;
    // Both operations share one budget, which has room for them; the refusal below therefore comes
    // from the size.
    velkor::WorkBudget budget;
    mpz_class below;
    mpz_setbit(below.get_mpz_t(), MAX_WHOLE_BITS - 2); // MAX_WHOLE_BITS - 1 bits
    // Doubling 2^(MAX_WHOLE_BITS - 2) gives 2^(MAX_WHOLE_BITS - 1), the smallest number with
    // MAX_WHOLE_BITS bits, so the sum lands exactly on the cap.
    const auto reaches = velkor::arithmetic::add(Value(below), Value(below), budget);
    QVERIFY(reaches);
    // For base 2 mpz_sizeinbase is exact; for other bases it may be one too large.
    QCOMPARE(mpz_sizeinbase(reaches->whole().get_mpz_t(), 2), MAX_WHOLE_BITS);
    // Taking away -1 adds one. The true result, 2^(MAX_WHOLE_BITS - 1) + 1, would have no more
    // bits than its operand, but an operand already at the cap is enough for the refusal.
    const auto passes = velkor::arithmetic::subtract(*reaches, Value(-1), budget);
    QVERIFY(!passes);
    QCOMPARE(passes.failure().message,
             "Sonuç çok büyük: tam sayılar en çok 1.048.576 bit olabilir.");
}

// Two words are summed without measuring their sizes; the same numbers held by GMP take the
// general way, and both pay the same and give the same, at the word's ends too.
void TestSafeCalculator::word_sums_charged_as_wholes() {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    // The pairs past the first three leave the 64-bit range in a sum: 2^62 + 2^62 is one more than
    // the largest word, and least + least is -2^64. Their differences cover the other direction,
    // such as least - 1 from {least, 1} seen as most - (-1) in size, and zero for equal ends.
    const std::pair<std::int64_t, std::int64_t> pairs[] = {
        {0, 0},    {1, -1},     {-5, 7},        {std::int64_t{1} << 62, std::int64_t{1} << 62},
        {most, 1}, {least, -1}, {least, least}, {most, most}};
    // Decimal text carries every 64-bit value into mpz_class, the least one too, also on platforms
    // where long has only 32 bits.
    const auto big = [](std::int64_t n) { return Value(mpz_class(std::to_string(n))); };
    using velkor::arithmetic::add;
    using velkor::arithmetic::subtract;
    // Both operations run over all the pairs, so each border is tried in a sum and in a
    // difference.
    for (const auto& [a, b] : pairs)
        for (const auto operation : {add, subtract}) {
            // Separate budgets, because the two amounts spent are compared with each other below.
            velkor::WorkBudget words;
            velkor::WorkBudget wholes;
            const auto fast = operation(Value::word(a), Value::word(b), words);
            const auto general = operation(big(a), big(b), wholes);
            // Both outcomes must hold a value before they are dereferenced; overflow of the word
            // is no failure, the result just becomes a larger whole number.
            QVERIFY(fast && general);
            QCOMPARE(fast->raw_text(), general->raw_text());
            // Equal cost matters as much as an equal value: otherwise whether a long text is
            // refused would depend on how its numbers happen to be stored.
            QCOMPARE(words.spent(), wholes.spent());
        }
}

// Cheap work is not refused: the budget charges what GMP really spends.
void TestSafeCalculator::cheap_large_work_evaluates_data() {
    // These inputs have large numbers but little work, or work that just fits. A budget that
    // charged by size alone would refuse them.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected"); // "" when any whole value will do
    const QString tower = "((((2^15)^15)^15)^15)^15";
    // 3^(15^4) = 3^50625, about 80 000 bits; six of them multiplied reach some 481 000 bits, under
    // the cap.
    const QString y = "(((3^15)^15)^15)^15";
    QTest::newRow("tower // tower") << tower + "//" + tower << "whole 1";
    QTest::newRow("round(tower, -5)") << "round(" + tower + ", -5)"
                                      << "";
    // The number has about 69 000 digits, far fewer than the 100 000 to be rounded away, so the
    // result is 0.
    QTest::newRow("round to zero") << "round((fact(170)^15)^15, -100000)"
                                   << "whole 0";
    // The 15th power over the 14th power of one number leaves that number, fact(170)^15, without a
    // remainder.
    QTest::newRow("small quotient") << "(fact(170)^15)^15//(fact(170)^15)^14"
                                    << "";
    // The list holds y six times, and joining it with "*" writes five multiplications.
    QTest::newRow("six products") << QStringList(6, y).join(u'*') << "";
    // Sums are GMP's cheapest loop: 38 of them after a 2^759375 cost less than the power.
    QTest::newRow("tower and 38 sums") << tower + QString("+1").repeated(38) << "";
    QTest::newRow("power and 15 sums")
        << "((fact(170)^15)^15)^4" + QString("+1").repeated(15) << "";
}

// Every operation that can take long pays before it computes: each text is refused for too much
// work, without a place (no one operation is the culprit), while its cheap neighbour evaluates.
void TestSafeCalculator::refused_work_data() {
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("neighbour");
    // Large operands are written through fact(170) because a typed number of that size would not
    // fit into the length limit.
    const QString f = "fact(170)";
    // 96 % of the budget; its result has 915 000 bits.
    const QString near_limit = "((" + f + "^15)^15)^4*((" + f + "^15)^2)";
    // Both texts start from the same number and differ only in how many ones are added. The single
    // sums are cheap; it is their total that passes the budget.
    QTest::newRow("sum") << near_limit + QString("+1").repeated(100)
                         << near_limit + QString("+1").repeated(10);
    // The left factor is the same in both texts. Only the size of the right factor, the 225th or
    // the 15th power of 170!, decides.
    QTest::newRow("product") << "((" + f + "^15)^15)^3*((" + f + "^15)^15)"
                             << "((" + f + "^15)^15)^3*" + f + "^15";
    // The dividend is the same; a divisor of one digit makes the long division cheap.
    QTest::newRow("quotient") << "((" + f + "^15)^15)^4//(" + f + "^15)^15"
                              << "((" + f + "^15)^15)^4//3";
    // One such power fits into the budget and two do not, so the neighbour shows that the refusal
    // is not about a single power.
    QTest::newRow("power") << "((" + f + "^15)^4)^15+((" + f + "^15)^4)^15"
                           << "((" + f + "^15)^4)^15+1";
    // The same number rounded to 100 000 places and to 10: the work depends on the digit count
    // asked for, not only on the number.
    QTest::newRow("round") << "round(((" + f + "^15)^15)^4, -100000)"
                           << "round(((" + f + "^15)^15)^4, -10)";
}

// A row passes only if both its texts behave as intended, so a budget that is too strict fails
// here just as one that is too lax.
void TestSafeCalculator::refused_work() {
    QFETCH(QString, refused);
    QFETCH(QString, neighbour);
    // A text of more than 360 code points would fail for its length, and the row would say nothing
    // about work. The texts are ASCII, so size() counts code points.
    QVERIFY(refused.size() <= 360);
    const auto result = SafeCalculator().try_evaluate(refused);
    QVERIFY(!result);
    QCOMPARE(result.failure().message,
             "İşlem çok fazla hesap gerektiriyor; daha küçük sayılarla deneyin.");
    QVERIFY(!result.failure().place);
    // The Outcome is tested as a bool, and the text is printed when its evaluation fails.
    QVERIFY2(SafeCalculator().try_evaluate(neighbour), qPrintable(neighbour));
}

// What each charged operation adds to the work of the text without it.
void TestSafeCalculator::charged_work_data() {
    // Each row has one operation more in "with" than in "without", so the difference in the budget
    // is the price of that operation.
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("without");
    const QString big = "(fact(170)^15)^15";
    QTest::newRow("sum") << big + "+1" << big;
    QTest::newRow("product") << big + "*3" << big;
    QTest::newRow("quotient") << big + "//3" << big;
    // The result is simply 0, as the divisor is beyond any double, but the division is charged all
    // the same.
    QTest::newRow("true quotient") << "1/" + big << big;
    QTest::newRow("power") << "3^15"
                           << "3";
    QTest::newRow("round") << "round(" + big + ", -5)" << big;
    QTest::newRow("fact") << "fact(170)"
                          << "170";
    QTest::newRow("log") << "log(" + big + ")" << big;
}

// Compares amounts of work, which the text interface does not give out.
void TestSafeCalculator::charged_work() {
    QFETCH(QString, with);
    QFETCH(QString, without);
    // Goes through the steps of an evaluation by hand, normalise, parse, evaluate, because the
    // budget has to be passed in from outside for its count to be read afterwards.
    const auto spent = [](const QString& text) {
        // The normalised text needs a variable of its own that lives until the evaluation is over;
        // parsing a temporary would leave the tree pointing at freed memory.
        const std::u32string normalized =
            velkor::normalize_trimmed(velkor::trimmed_code_points(text));
        const auto tree = velkor::parse_expression(normalized); // which the tree points into
        velkor::WorkBudget budget;
        (void)SafeCalculator()._eval_node(*tree, tree->root, budget);
        // Read after the evaluation, when the budget has collected the charges of all the nodes.
        return budget.spent();
    };
    // Only "more than" is asked, not an amount, so the prices can be tuned without touching this
    // test; an operation that forgets to pay makes both sides equal and fails.
    QVERIFY2(spent(with) > spent(without), qPrintable(QString::number(spent(with))));
}

// A shown whole too long for fmt_num is refused before its last power or product is computed;
// the result of the full computation, formatted, is its twin. 10^4300 (4 301 digits) and its
// neighbours lie at the border, where the result is computed to decide.
void TestSafeCalculator::unshowable_results_data() {
    // "early" tells apart two refusals with the same message: one made from an estimate, the other
    // after the number was computed and turned out too long.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected"); // the kind shown, or the failure
    QTest::addColumn<bool>("early");       // refused without the last operation computed
    const QString f = "fact(170)";
    const QString digits = "error Sayı 4300 basamak sınırını aşıyor; metne çevrilemez.";
    // 225 + 195 + 10 = 430: the power is put together from exponents of at most 15.
    const QString e430 = "(10^15)^15*(10^15)^13*10^10";
    // 3375 + 900 + 15 = 4290, so that one more factor 10^10 reaches 10^4300, the first number with
    // 4301 digits.
    const QString e4290 = "((10^15)^15)^15*((10^15)^15)^4*10^15";
    // 14 × 306,86 is 4296,05, hence 4297 digits, three below the limit. The rows with *1000 and
    // *10000 then fall on either side of it.
    QTest::newRow("fact(170)^14") << f + "^14"
                                  << "whole" << false;
    QTest::newRow("fact(170)^15") << f + "^15" << digits << true;
    QTest::newRow("((fact(170))^15)^15") << "((" + f + ")^15)^15" << digits << true;
    QTest::newRow("((fact(170)^15)^4)^15") << "((" + f + "^15)^4)^15" << digits << true;
    QTest::newRow("fact(170)^14*1000, 4 300 digits") << f + "^14*1000"
                                                     << "whole" << false;
    QTest::newRow("fact(170)^14*10000, 4 301 digits") << f + "^14*10000" << digits << true;
    QTest::newRow("10^4300 as a product") << e4290 + "*10^10" << digits << false;
    // The last operation is the subtraction. The product before it has 4301 digits but is only an
    // intermediate result, so it must not be refused; the result is 4300 nines.
    QTest::newRow("10^4300-1") << e4290 + "*10^10-1"
                               << "whole" << false;
    // The minus sign is not counted as a digit: negative numbers have the same border as positive
    // ones.
    QTest::newRow("-10^4300 as a product") << "-(" + e4290 + ")*10^10" << digits << false;
    QTest::newRow("10^4300 as a power") << "(" + e430 + ")^10" << digits << false;
    // The base is just below or, two lines down, just above 10^430, so an estimate from its size
    // cannot tell the two results apart, 4300 digits and 4301.
    QTest::newRow("(10^430-1)^10, 4 300 digits") << "(" + e430 + "-1)^10"
                                                 << "whole" << false;
    QTest::newRow("(10^430+1)^10") << "(" + e430 + "+1)^10" << digits << false;
    // Signs do not change the number of digits, so the early refusal has to look through them to
    // the power below.
    QTest::newRow("under signs") << "-+-(" + f + "^15)" << digits << true;
    QTest::newRow("product of two") << f + "^15*" + f + "^15" << digits << true;
    // The product is the last operation here, and its large factor already shows that the result
    // is too long.
    QTest::newRow("times 1") << "((" + f + "^15)^4)^15*1" << digits << true;
    // A zero factor makes the result 0, however large the other one is; the estimate must let it
    // through, on either side.
    QTest::newRow("times 0") << "(" + f + "^15)*0"
                             << "whole" << false;
    QTest::newRow("0 times") << "0*" + f + "^15"
                             << "whole" << false;
    // Intermediate results may be as large as the cap allows.
    QTest::newRow("floor quotient") << "(" + f + "^15)//" + f + "^14"
                                    << "whole" << false;
    QTest::newRow("quotient of two") << "(" + f + "^15)^15//(" + f + "^15)^15"
                                     << "whole" << false;
    // A whole number too long to be shown can still lead to a short result. The same holds for the
    // floor quotient, the logarithm and the rounding to zero.
    QTest::newRow("true quotient") << f + "^15/" + f + "^15"
                                   << "real" << false;
    QTest::newRow("logarithm") << "log(" + f + "^15)"
                               << "real" << false;
    QTest::newRow("round to zero") << "round((" + f + "^15)^15, -100000)"
                                   << "whole" << false;
    QTest::newRow("comparison") << f + "^15 > 1"
                                << "error Geçersiz veya desteklenmeyen ifade." << false;
    // Sums and calls at the end are computed in full, and the length is found out when the result
    // is formatted: the same message, but not early.
    QTest::newRow("sum") << f + "^15+1" << digits << false;
    QTest::newRow("abs") << "abs(" + f + "^15)" << digits << false;
    QTest::newRow("real product") << f + "^15*1.0"
                                  << "error Tam sayı, ondalık sayıya çevrilemeyecek kadar büyük."
                                  << false;
    // The size cap and the budget come first, with their own messages.
    QTest::newRow("past the cap") << "((" + f + "^15)^15)^15"
                                  << "error Sonuç çok büyük: tam sayılar en çok 1.048.576 bit "
                                     "olabilir."
                                  << false;
    QTest::newRow("past the budget")
        << "------((fact(170))^15)*(--------((fact(170))^11)**6)^15"
        << "error İşlem çok fazla hesap gerektiriyor; daha küçük sayılarla deneyin." << false;
    // The exponent is checked before any estimate of the digits, so fact(170)^16 reports its
    // exponent and not its length.
    QTest::newRow("exponent first") << f + "^16"
                                    << "error Üs değeri çok büyük." << false;
}

// Runs a text through the display path and through the full evaluation with formatting, which must
// agree in every respect but the moment of the refusal.
void TestSafeCalculator::unshowable_results() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(bool, early);
    const auto shown = velkor::display_result(input);
    const auto value = SafeCalculator().try_evaluate(input);
    // The full path: a value is formatted, which may fail for its length, and a failed evaluation
    // passes its failure on.
    const auto general =
        value ? velkor::format_number(*value) : velkor::Outcome<QString>(value.failure());
    QCOMPARE(bool(shown), bool(general));
    // "expected" holds only the kind for a shown number; its digits are compared with the
    // formatted twin instead of being written into the table.
    if (shown) {
        QCOMPARE(shown->text, *general);
        QCOMPARE(shown->value.is_whole() ? "whole" : "real", expected);
    } else {
        QCOMPARE(shown.failure().message, general.failure().message);
        // That both failures have a place, or neither has, is checked first; the positions are
        // read only where they exist.
        QCOMPARE(bool(shown.failure().place), bool(general.failure().place));
        if (shown.failure().place)
            QCOMPARE(shown.failure().place->begin, general.failure().place->begin);
        QCOMPARE("error " + shown.failure().message, expected);
    }
    // What a batch writer appends is the same text, or the same failure.
    std::string bytes;
    // Here the returned value is the failure, empty on success. On failure nothing may have been
    // appended, so bytes must still be empty.
    const auto failed = velkor::append_display_text(input, QStringLiteral("DEG"), bytes);
    QCOMPARE(QString::fromUtf8(bytes), shown ? shown->text : QString());
    QCOMPARE(failed ? failed->message : QString(), shown ? QString() : shown.failure().message);
    // Refused early: the shown evaluation fails where the full one has its value.
    const std::u32string normalized = velkor::normalize_trimmed(velkor::trimmed_code_points(input));
    const auto tree = velkor::parse_expression(normalized);
    QVERIFY(tree);
    velkor::WorkBudget budget;
    // The last argument asks for the evaluation of a result that is to be shown, which is the one
    // allowed to refuse its last power or product by the estimate.
    const auto at_root = SafeCalculator()._eval_node(*tree, tree->root, budget, true);
    // A text that fails in the full evaluation as well, for its exponent, the cap or the budget,
    // is not an early refusal, so "value" has to be there.
    QCOMPARE(!at_root && value, early);
    if (early) QCOMPARE(at_root.failure().message, velkor::messages::DIGIT_LIMIT);
}

// An ASCII name is looked up as typed; its full-width twin takes the general way, through NFKC,
// and must meet the same constant or function (or the same failure, naming the same name).
void TestSafeCalculator::ascii_names_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const auto row = [](const QString& input, const QString& expected) {
        QTest::newRow(qPrintable(input)) << input << expected;
    };
    // The table also holds a constant whose name starts outside ASCII; it has no as-typed lookup
    // and is left out.
    for (const auto& constant : SafeCalculator::CONSTANTS)
        if (constant.name.front().unicode() < 0x80)
            row(constant.name.toString(), QString::fromStdString(Value(constant.value).raw_text()));
    // Two arguments do not suit every function, and they need not: with nothing expected, the row
    // only asks that both spellings give the same outcome, be it a value or a failure.
    for (const auto& function : velkor::function_table())
        row(function.name.toString() + "(1, 2)", "");
    row("sin(30)", "real 0.5");
    row("fact(5)", "whole 120");
    // Near misses: a part of a name, a name with something added, another letter case. A lookup
    // that compared only the first letters or the length would accept some of them.
    for (const char* miss : {"p", "pii", "Pi", "PI", "ta", "tau2", "e_", "E", "_e"})
        row(miss, QStringLiteral("error Bilinmeyen ifade: ") + miss);
    // The expected message names the function alone, so section() takes the part before the
    // bracket.
    for (const char* miss : {"sqr(4)", "sqrtt(4)", "Sin(30)", "facts(3)", "lo(1)", "pi(2)"})
        row(miss,
            QStringLiteral("error Desteklenmeyen fonksiyon: ") + QString(miss).section(u'(', 0, 0));
}

// Evaluates the text in both spellings and compares the two outcomes as text.
void TestSafeCalculator::ascii_names() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // Only letters are moved, each by the distance from "A" to its full-width form, which is the
    // same for small letters. Digits, brackets and "_" stay, so the two texts differ in their
    // names alone.
    QString full_width = input;
    for (QChar& c : full_width)
        if (c.isLetter()) c = QChar(c.unicode() - u'A' + u'Ａ');
    // Without a letter in the input the text would be compared with itself and the row would prove
    // nothing.
    QVERIFY(full_width != input);
    QCOMPARE(outcome(input), outcome(full_width));
    if (!expected.isEmpty()) QCOMPARE(outcome(input), expected);
}

// The as-typed lookup finds a function by its first two letters: each name has two lowercase
// ones, and no two names share them.
void TestSafeCalculator::function_names_by_letters() {
    QSet<QString> pairs;
    // The test reads the real table, so a function added later is checked too, and one that shares
    // its first two letters with another fails here by name.
    for (const auto& function : velkor::function_table()) {
        const QString name = function.name.toString();
        // The size is tested first, so that name[1] is never read from a name of one letter.
        QVERIFY2(name.size() >= 2 && name[0] >= u'a' && name[0] <= u'z' && name[1] >= u'a' &&
                     name[1] <= u'z',
                 qPrintable(name));
        // Looked up before it is inserted, otherwise each name would collide with itself. As it
        // is, "log" and "ln" stay apart as "lo" and "ln".
        QVERIFY2(!pairs.contains(name.left(2)), qPrintable(name));
        pairs.insert(name.left(2));
    }
}

// log and ln of a whole number in a machine word take its double at once; the same number as
// GMP's (a floor quotient by 10^19 leaves it GMP's) takes the general way: the two agree, at the
// 2^53 border where the double stops being exact too.
void TestSafeCalculator::logarithms_of_words_data() {
    // The words include both sides of 2^53 and the largest 64-bit number. 0 and -5 are there for
    // the failures, and 1 is no valid base, so those outcomes have to agree as well.
    QTest::addColumn<QString>("word");
    for (const char* n :
         {"1", "2", "3", "10", "1000", "999999", "9007199254740991", "9007199254740992",
          "9007199254740993", "9007199254740995", "4611686018427387904", "9223372036854775807",
          "3909821048582988049", "0", "-5"})
        QTest::newRow(n) << QString(n);
}

void TestSafeCalculator::logarithms_of_words() {
    QFETCH(QString, word);
    // Multiplying by 10^19 and dividing by it again leaves the value as it was, for -5 too, since
    // no remainder is left to round down.
    const QString gmp = "(" + word + "*10000000000000000000//10000000000000000000)";
    for (const QString f : {"log", "ln"}) {
        QCOMPARE(outcome(f + "(" + word + ")"), outcome(f + "(" + gmp + ")"));
        // The word stands as the base here, which is the other place where a logarithm takes a
        // whole number.
        QCOMPARE(outcome("ln(8, " + word + ")"), outcome("ln(8, " + gmp + ")"));
    }
    // Two equal failures would pass the comparisons above, so a positive word must really give a
    // number.
    if (word.toLongLong() > 0) QVERIFY(outcome("log(" + word + ")").startsWith(u"real "));
}

void TestSafeCalculator::cheap_large_work_evaluates() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // The raw text is not bound by the digit limit for shown numbers, so results of many thousand
    // digits arrive here; a failure message shows the first 120 characters.
    const QString got = outcome(input);
    if (expected.isEmpty())
        QVERIFY2(got.startsWith(u"whole "), qPrintable(got.left(120)));
    else
        QCOMPARE(got, expected);
}

// The limit is 360 code points, counted in the normalised text. Each pair of lines tries 360,
// which passes, and 361, which does not.
void TestSafeCalculator::length_limit() {
    // 179 times "+1" makes 358 code points, so two more fill the limit: 11 + 179 = 190.
    const QString ones_359 = QString("+1").repeated(179);
    QCOMPARE(outcome("11" + ones_359), "whole 190");
    QCOMPARE(outcome("111" + ones_359), "error İşlem çok uzun.");
    // "π" becomes "pi": counted after normalisation.
    QCOMPARE(outcome("π" + ones_359), "real 182.14159265358978");
    // Typed, this text has 360 code points; "pi" in place of "π" makes it 361.
    QCOMPARE(outcome("π" + ones_359 + "0"), "error İşlem çok uzun.");
    // Code points, not UTF-16 units: each 𝐱 counts once.
    QCOMPARE(outcome("1#" + QString("𝐱").repeated(358)), "whole 1");
    QCOMPARE(outcome("1#" + QString("𝐱").repeated(359)), "error İşlem çok uzun.");
}

// In degrees the classic angles are exact, with the sign of zero an odd function gives;
// angles just off them, and the other multiples of 30°, keep the computed value.
void TestSafeCalculator::classic_degree_angles_data() {
    // tan has no value at 90° and at every 180° from there, on both sides of zero, so the rows for
    // 90, 270, -90 and -270 share this message.
    const char* undefined =
        "error tan, 90° ve ona 180°'nin katları eklenen açılarda tanımsızdır: tan(90), tan(270) …";
    // Plain floating point would give a tiny remainder for sin(180) instead of 0. Exactness must
    // not spread to neighbours: (0,1+0,2)*300 misses 90 only by the rounding of its sum, and its
    // tangent is a huge number, not undefined. Whole turns are taken off exactly even from 1e300.
    // An odd function keeps the sign at zero, so sin(-180) is -0, while cos(-90) is plain 0.
    add_rows({
        {"sin(0)", "real 0"},
        {"sin(30)", "real 0.5"},
        {"sin(90)", "real 1"},
        {"sin(150)", "real 0.5"},
        {"sin(180)", "real 0"},
        {"sin(210)", "real -0.5"},
        {"sin(270)", "real -1"},
        {"sin(330)", "real -0.5"},
        {"sin(-180)", "real -0"},
        {"sin(-30)", "real -0.5"},
        {"sin(-360)", "real -0"},
        {"sin(720)", "real 0"},
        {"cos(0)", "real 1"},
        {"cos(60)", "real 0.5"},
        {"cos(90)", "real 0"},
        {"cos(120)", "real -0.5"},
        {"cos(180)", "real -1"},
        {"cos(240)", "real -0.5"},
        {"cos(270)", "real 0"},
        {"cos(300)", "real 0.5"},
        {"cos(-90)", "real 0"},
        {"tan(0)", "real 0"},
        {"tan(45)", "real 1"},
        {"tan(135)", "real -1"},
        {"tan(180)", "real 0"},
        {"tan(225)", "real 1"},
        {"tan(315)", "real -1"},
        {"tan(-180)", "real -0"},
        {"tan(-45)", "real -1"},
        {"tan(90)", undefined},
        {"tan(270)", undefined},
        {"tan(-90)", undefined},
        {"asin(0,5)", "real 30"},
        {"asin(-0,5)", "real -30"},
        {"asin(1)", "real 90"},
        {"asin(-1)", "real -90"},
        {"asin(0)", "real 0"},
        {"acos(1)", "real 0"},
        {"acos(0,5)", "real 60"},
        {"acos(0)", "real 90"},
        {"acos(-0,5)", "real 120"},
        {"acos(-1)", "real 180"},
        {"atan(1)", "real 45"},
        {"atan(-1)", "real -45"},
        {"atan(0)", "real 0"},
        {"sin(fact(20))", "real 0"},
        {"sin(1e300)", "real 0"},
        {"cos(1e300)", "real 1"},
        // off the points, and the multiples of 30° that have no short exact value
        {"sin(30,000000000001)", "real 0.5000000000000151"},
        // negative angles just beside a classic one: their remainder must not be rounded up
        {"sin(-29,999999999999996)", "real -0.49999999999999994"},
        {"cos(-60,00000000000001)", "real 0.4999999999999999"},
        {"tan(-45,00000000000001)", "real -1.0000000000000002"},
        {"tan(-89,99999999999999)", "real -3530114321217157.5"},
        {"tan(-(0,1+0,2)*300)", "real 6218431163823738"},
        // the classic angles below zero, each of its own sign
        {"sin(-150)", "real -0.5"},
        {"sin(-210)", "real 0.5"},
        {"sin(-330)", "real 0.5"},
        {"sin(-270)", "real 1"},
        {"cos(-120)", "real -0.5"},
        {"cos(-300)", "real 0.5"},
        {"tan(-135)", "real 1"},
        {"tan(-270)", undefined},
        {"tan(89,9999999)", "real 572957787.3425436"},
        {"sin(60)", "real 0.8660254037844386"},
        {"cos(30)", "real 0.8660254037844387"},
    });
}

// A failure names its place in the text as typed: code points [begin, end), -1 for none.
void TestSafeCalculator::failure_places_data() {
    // The places are counted in the typed text, although parsing sees the normalised one, whose
    // length differs. Each row has something in it that shifts, splits or moves characters.
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    const auto row = [](const char* name, const QString& input, int begin, int end) {
        QTest::newRow(name) << input << begin << end;
    };
    // Normalising removes the thousands point, which puts x one position further left; the place
    // has to be carried back to 8.
    row("after a Turkish number", "1.234,5+x", 8, 9);
    // "√" grows into four letters, so here the way back is to the left.
    row("after symbols", "2×√(x)", 4, 5);
    row("full-width letter folded by NFKC", "ｘ+1", 0, 1);
    // 𝛑 is one code point but two UTF-16 units; counted in units, y would be at 3.
    row("after a character outside the BMP", "𝛑+y", 2, 3);
    row("itself outside the BMP", "1+𝐱", 2, 3);
    row("alone outside the BMP", "𝐱+1", 0, 1);
    row("after a per cent sign", "5%+z", 3, 4);
    row("leading spaces count", "  x", 2, 3);
    row("invalid character", "2 $ 3", 2, 3);
    row("unclosed quote", "'abc", 0, 4);
    // A missing operand has no place of its own, so the operator that waits for it is marked, with
    // both characters where it has two.
    row("operator without operand", "2+", 1, 2);
    row("operator of two characters without operand", "2**", 1, 3);
    row("floor division without operand", "2//", 1, 3);
    row("power typed as one character without operand", "2^", 1, 2);
    row("operator before a line break", "1+\r2", 1, 2);
    // An unclosed bracket is marked where it opens, not at the end of the text where its absence
    // is noticed.
    row("unclosed parenthesis", "(2+3", 0, 1);
    row("unclosed call", "sin(30", 3, 4);
    row("unopened parenthesis", "2)", 1, 2);
    row("operand missing before a needed bracket", "(1+)", 2, 3);
    row("operand missing in a call", "sqrt(2+)", 6, 7);
    row("operand missing in nested brackets", "((3-))", 3, 4);
    row("per cent sign without a number", "2*%", 2, 3);
    // The sign and its number change places when the text is read, so the order of the positions
    // is no longer the typed one; what comes after must still be found at 4.
    row("after a per cent sign before its number", "%18+z", 4, 5);
    // The marked product covers "fact(170)*%50", positions 1 to 14: from its first character to
    // the end of the moved number, without the outer brackets.
    row("a product with a number moved by its per cent sign", "(fact(170)*%50)", 1, 14);
    row("a callee of a per cent sign and its number", "(%5)(2)", 1, 3);
    row("after a final equals sign", "x+1=", 0, 1);
    row("unexpected token", "1 2", 2, 3);
    // The group is read as 0, but its place covers all three typed zeros.
    row("zeros read away: the whole number", "1 000 000", 2, 5);
    row("leading zeros: the whole number", "007(2)", 0, 3);
    row("grouped zeros: the whole number", "0.001(2)", 0, 5);
    row("exponent after leading zeros", "2^09e1", 2, 6);
    row("unknown function", "foo(2)", 0, 3);
    row("comparison", "1 < 2", 0, 5);
    row("subscript", "[1][0]", 0, 6);
    row("keyword argument", "sin(x=1)", 4, 7);
    row("matrix product", "2 @ 3", 0, 5);
    // Only the exponent is marked, as it is the part to change, while a division by zero marks the
    // whole operation.
    row("exponent too large", "2^16", 2, 4);
    row("division by zero: the operation", "1+7÷0", 2, 5);
    row("division by a zero with decimals", "7÷0,0", 0, 5);
    row("domain: the call", "1+sqrt(-1)", 2, 10);
    row("empty text", "   ", -1, -1);
    // 401 code points. Neither an empty nor an overlong text has one spot that is to blame, so
    // there is no place.
    row("too long", QString("1+").repeated(200) + "1", -1, -1);
}

void TestSafeCalculator::failure_places() {
    QFETCH(QString, input);
    QFETCH(int, begin);
    QFETCH(int, end);
    // try_evaluate returns the failure instead of throwing it, and the failure carries the place
    // beside its message.
    const auto result = SafeCalculator().try_evaluate(input);
    QVERIFY(!result);
    const auto& place = result.failure().place;
    // A place that is not there is compared as -1, which no real position can be.
    QCOMPARE(place ? int(place->begin) : -1, begin);
    QCOMPARE(place ? int(place->end) : -1, end);
}

// In radians the exact values of the classic degree angles must not apply: 180 and 90 are ordinary
// numbers here, and tan(90) has a value.
void TestSafeCalculator::radians_mode() {
    QCOMPARE(outcome("sin(pi/2)", "RAD"), "real 1");
    QCOMPARE(outcome("sin(180)", "RAD"), "real -0.8011526357338304"); // no degree points here
    QCOMPARE(outcome("tan(90)", "RAD"), "real -1.995200412208242");
    QCOMPARE(outcome("atan(1)*4", "RAD"), "real 3.141592653589793");
    // In radians the angle passes unchanged; in degrees, the mode used when none is given, 180
    // becomes pi.
    QCOMPARE(SafeCalculator("RAD")._to_angle(2.0), 2.0);
    QCOMPARE(SafeCalculator()._to_angle(180.0), 3.141592653589793);
}

// This main creates a QCoreApplication but nothing of the GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSafeCalculator)
// Where the window finds a comment is where the tokenizer skips one: cutting it out changes
// no outcome.
void TestSafeCalculator::comments_data() {
    // "expected" is the text of the first comment here, not an outcome; of two comments the later
    // one is left alone. An empty text means that no comment is found. The "#" inside quotes
    // belongs to the string, even after an escaped quote.
    add_rows({
        {"12.500×12 # kira", "# kira"},
        {"'a#b' # c", "# c"},
        {"\"a\\\"#\" # c", "# c"},
        {"'a#b", ""}, // open quote: the text fails there, no comment is read
        {"1 # a\n", "# a"},
        {"(1 # a\n+2) # b", "# a"},
        {"(1 # a\r+2) # b", "# a"}, // a carriage return ends it as well
        {"1 # a\r2", "# a"},
        {"2#", "#"},
        {"1 # 'x", "# 'x"},
        {"1", ""},
    });
}

// Checks the place of the comment and then that the place is harmless to cut out.
void TestSafeCalculator::comments() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // The place is empty when the text has no comment, which is not the same as an empty comment:
    // "2#" has one of length 1.
    const auto place = velkor::comment_in(input);
    // The rows hold no character outside the BMP, so a position counted in code points is also an
    // index into the QString.
    const QString comment =
        place ? input.sliced(qsizetype(place->begin), qsizetype(place->end - place->begin))
              : QString();
    QCOMPARE(comment, expected);
    // The line break that ends a comment is not part of it. It stays behind after the cut, so "1 #
    // a\r2" fails with its comment and without it.
    if (place)
        QCOMPARE(outcome(QString(input).remove(qsizetype(place->begin),
                                               qsizetype(place->end - place->begin))),
                 outcome(input));
}

#include "tst_safe_calculator.moc"
