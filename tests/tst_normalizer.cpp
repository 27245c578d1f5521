#include "characters.h"
#include "normalizer.h"
#include "safe_calculator.h"
#include "tokenizer.h"

#include <QTest>
#include <functional>
#include <random>
#include <string>

using velkor::SafeCalculator;

class TestNormalizer : public QObject {
    Q_OBJECT
private slots:
    void normalize_data();
    void normalize();
    void common_runs_follow_the_rules();
    void tokenizer_keeps_the_exponent_rule();
};

void TestNormalizer::normalize_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const QList<std::pair<QString, QString>> rows = {
        // display symbols, in their order of replacement
        {"  2×3÷4−1 ", "2*3/4-1"},
        {"2^3", "2**3"},
        {"√(9)", "sqrt(9)"},
        {"2π", "2pi"},
        {"50%", "50*0.01"},
        {"50%3", "50*13"},
        {"%18", "18*0.01"},
        {"1.250,00*%18", "1250.00*18*0.01"},
        {"2×% 18", "2* 18*0.01"},
        {"pow(%50, 2)", "pow(50*0.01, 2)"},
        {"%1e−3", "1e-3*0.01"},
        {"ln(8,%50)", "ln(8, 50*0.01)"},
        {"%1.", "1.*0.01"},
        {"%1.,", "1.*0.01,"},
        {"2*%", "2*%"},
        {"5%%3", "5*0.01*13"},
        {"2+3=", "2+3"},
        {"2+3 = ", "2+3"},
        {"2==", "2=="},
        {"1<=", "1<="},
        {"2=3", "2=3"},
        {"\u00a0\u30001\u2003", "1"},
        // Turkish number notation
        {"1.234,5", "1234.5"},
        {"1,5", "1.5"},
        {"12,50", "12.50"},
        {"1,234,567", "1234.567"},
        {"1.500", "1500"},
        {"1.234.567", "1234567"},
        {"0.001", "1"},
        {"12.345,678.9", "12345.6789"},
        {"2.5", "2.5"},
        {"1.2.3", "1.2.3"},
        {"007", "7"},
        {"000.5", "0.5"},
        {"1.", "1."},
        {"5,", "5,"},
        {"1.234,", "1234,"},
        {"pow(2,3)", "pow(2.3)"},
        {"pow(2, 3)", "pow(2, 3)"},
        {"round(1,5,2)", "round(15.2)"},
        // exponents and names keep their digits
        {"1e308", "1e308"},
        {"1.500e03", "1500e03"},
        {"2E-05", "2E-05"},
        {"x100", "x100"},
        {"log10", "log10"},
        {"é05", "é05"},
        {"_007", "_007"},
        {"0x100", "0x100"},
        {"1_000", "1_000"},
        // a point that starts a literal keeps its digits
        {".05", ".05"},
        {"1+.005e2", "1+.005e2"},
    };
    for (const auto& [input, expected] : rows)
        QTest::newRow(input.toUtf8().constData()) << input << expected;
}

void TestNormalizer::normalize() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(SafeCalculator::normalize(input), expected);
}

// The commonest runs are rewritten by a shortcut: every run of up to six characters, and random
// longer ones up to twelve, reads as the general rules read it.
void TestNormalizer::common_runs_follow_the_rules() {
    const std::string alphabet = "0123456789.,";
    std::string run;
    const std::function<void(std::size_t)> every = [&](std::size_t length) {
        if (run.size() == length) {
            QCOMPARE(velkor::normalize_number(run), velkor::normalize_number_by_rules(run));
            return;
        }
        for (const char c : run.empty() ? alphabet.substr(0, 10) : alphabet) {
            run.push_back(c);
            every(length);
            run.pop_back();
        }
    };
    for (std::size_t length = 1; length <= 6; ++length)
        every(length);
    // Longer runs: digits, with separators where they are typed (mostly one every few digits).
    std::mt19937 random(1212);
    for (int i = 0; i < 300'000; ++i) {
        run.assign(1, char('0' + random() % 10));
        const std::size_t length = 1 + random() % 12;
        while (run.size() < length)
            run.push_back(random() % 4 == 0 ? alphabet[10 + random() % 2]
                                            : char('0' + random() % 10));
        QCOMPARE(velkor::normalize_number(run), velkor::normalize_number_by_rules(run));
    }
}

// The tokenizer reads an exponent by its own lines, on its hot path; the normaliser, the per cent
// rule and the guard by exponent_end. Every text of up to five of these characters: a number
// token ends where the rule ends its exponent, or has none the rule would add.
void TestNormalizer::tokenizer_keeps_the_exponent_rule() {
    const std::u32string alphabet = U"1eE+-\u2212.x ";
    std::u32string typed;
    QString fault; // the first text read otherwise
    const std::function<void(std::size_t)> every = [&](std::size_t length) {
        if (typed.size() == length) {
            const std::u32string text = velkor::normalize_code_points(typed);
            const auto at = [&](std::size_t k) { return text[k]; };
            for (const velkor::Token& token : velkor::tokenize_until_failure(text).tokens) {
                if (token.kind != velkor::TokenKind::Number) continue;
                const auto e = text.find_first_of(U"eE", token.begin);
                const std::size_t from = e < token.end ? e : token.end;
                if (velkor::exponent_end(from, text.size(), at) != token.end && fault.isEmpty())
                    fault = QString::fromStdU32String(typed);
            }
            return;
        }
        for (const char32_t c : alphabet) {
            typed.push_back(c);
            every(length);
            typed.pop_back();
        }
    };
    for (std::size_t length = 1; length <= 5; ++length)
        every(length);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_GUILESS_MAIN(TestNormalizer)
#include "tst_normalizer.moc"
