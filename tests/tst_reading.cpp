// How a text is read: the "Yorumlanan" line, the numbers whose reading is doubtful, and the
// other reading with its result.
#include "display_result.h"
#include "labelled_expression.h"
#include "normalizer.h"
#include "readable_expression.h"
#include "reading_guard.h"
#include "safe_calculator.h"

#include <QRandomGenerator>

#include <QTest>

using velkor::DoubtKind;
using velkor::reading_of;

namespace {

QString kind_name(DoubtKind kind) {
    switch (kind) {
    case DoubtKind::EnglishStyle:
        return QStringLiteral("english");
    case DoubtKind::ZeroGroup:
        return QStringLiteral("zero group");
    case DoubtKind::ManyCommas:
        return QStringLiteral("commas");
    case DoubtKind::MixedPoints:
        return QStringLiteral("mixed points");
    case DoubtKind::SpacedGroups:
        return QStringLiteral("spaced");
    case DoubtKind::GroupedExponent:
        return QStringLiteral("grouped exponent");
    case DoubtKind::PercentDigits:
        return QStringLiteral("percent digits");
    case DoubtKind::PercentOfSum:
        return QStringLiteral("percent of sum");
    }
    return {};
}

// What is wrong with the "Yorumlanan" line of `typed`, typed back in its place: empty when it
// gives the same value (kind and digits) for a text that evaluates, and fails for one that fails.
// A reading may pass the length limit only by the blanks it adds and the "0" it writes before a
// bare fraction (".5" reads "0,5") or after a bare point ("1." reads "1,0").
QString typed_back_fault(const QString& typed) {
    const QString line = reading_of(typed).line;
    if (line.isEmpty()) return {};
    const velkor::SafeCalculator calculator;
    const auto value = calculator.try_evaluate(typed);
    const auto back = calculator.try_evaluate(line);
    const auto raw = [](const velkor::Outcome<velkor::Value>& v) {
        return v ? QString::fromStdString(v->raw_text()) : "error " + v.failure().message;
    };
    const QString said = QStringLiteral("%1 → %2: %3 → %4").arg(typed, line, raw(value), raw(back));
    if (!value) return back ? said : QString();
    if (back && back->raw_text() == value->raw_text()) return {};
    if (back || back.failure().message != "İşlem çok uzun.") return said;
    const QString normalized = velkor::SafeCalculator::normalize(typed);
    const QString read = velkor::SafeCalculator::normalize(line);
    const qsizetype added = read.count(u' ') - normalized.count(u' ') - normalized.count(u'.');
    return read.size() - added <= normalized.size() ? QString() : said;
}

// The other reading as it is shown: its typed line, then its value if it has one.
QString other_shown(const velkor::Reading& reading) {
    return reading.other_value.isEmpty() ? reading.other_typed
                                         : reading.other_typed + " = " + reading.other_value;
}

} // namespace

class TestReading : public QObject {
    Q_OBJECT
private slots:
    void line_and_place_data();
    void line_and_place();
    void doubts_data();
    void doubts();
    void quick_check_never_hides_a_doubt();
    void notes_name_the_number();
    void other_reading_data();
    void other_reading();
    void typed_in_turkish_data();
    void typed_in_turkish();
    void reading_typed_back_data();
    void reading_typed_back();
    void generated_readings_typed_back();
    void each_text_normalised_once_data();
    void each_text_normalised_once();
    void labels_data();
    void labels();
};

void TestReading::line_and_place_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("place"); // "begin:end" in code points, "" for none
    const auto row = [](const char* typed, const char* line, const char* place) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(line) << place;
    };
    // Two numbers side by side fail: the line never joins them into one that would succeed.
    row("3 4", "3 4", "2:3");
    row("12 345", "12 345", "3:6");
    row("1 000 000", "1 000 000", "2:5");
    row("sin 30", "sin 30", "4:6");
    // Parsed, then refused: the whole reading, spaced as typed.
    row("2 (3)", "2 (3)", "0:1");
    row("1.234,5*2", "1234,5 × 2", "");
    row("2×√(9)", "2 × sqrt(9)", "");
    // From the failure on the text stays as typed.
    row("2+", "2 +", "1:2");
    row("0.500 1.500", "500 1.500", "6:11");
    row("2 $ 3,5", "2 $ 3,5", "2:3");
    row("   ", "", "");
}

void TestReading::line_and_place() {
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, place);
    QCOMPARE(reading_of(typed).line, line);
    const auto shown = velkor::display_result(typed);
    const auto& at = shown ? std::nullopt : shown.failure().place;
    QCOMPARE(at ? QStringLiteral("%1:%2").arg(at->begin).arg(at->end) : QString(), place);
}

void TestReading::doubts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("kinds");
    const auto row = [](const char* typed, QStringList kinds) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << kinds;
    };
    row("1,111.29-981.72", {"english"});
    row("0.125*8", {"zero group"});
    row("0.001", {"zero group"});
    row("00.500", {"zero group"});
    row("1,234,567", {"commas"});
    row("1,2,3", {"commas"});
    row("1,,234", {"commas"});
    row("1.500+2.5", {"mixed points"});
    row("2.5×1.234,5", {"mixed points"});
    row("1 000 000", {"spaced"});
    row("12\u00a0345,5", {"spaced"});
    row("12\u202f345", {"spaced"});
    row("1234 567", {}); // a first group of four is no group: the failure says enough
    row("0.125+1,111.29", {"zero group", "english"});
    // Read either way the value is the same: nothing to warn about.
    for (const char* same : {"0.000", "0,000.00", "0.000+2.5", "0.000e3", "1000*(1+%18)", "(1+18%)",
                             "1,00-%5", "1,0000+%3", "250+%0", "001+18%"})
        row(same, {});
    // Ordinary Turkish notation, and look-alikes of the rules, raise nothing.
    for (const char* plain :
         {"1.500", "1.234,5×2", "pow(2, 3)", "2.5", "0,001", "12.345.678,9", "3.141", "0.5",
          "1.500+2,5", "250 + 175", "pow(1, 000)", "3 4", "2024 123", "x1.500", "1e3.5", ""})
        row(plain, {});
}

void TestReading::doubts() {
    QFETCH(QString, typed);
    QFETCH(QStringList, kinds);
    QStringList found;
    for (const auto& doubt : reading_of(typed).doubts)
        found.append(kind_name(doubt.kind));
    QCOMPARE(found, kinds);
    // The check every keystroke runs agrees with the full reading.
    QCOMPARE(velkor::is_doubtful(typed), !kinds.isEmpty());
}

// Every keystroke asks only the quick check; the rules run where it says a doubt may be. Texts
// of numbers, separators, spaces, names, exponents and operators, seeded.
void TestReading::quick_check_never_hides_a_doubt() {
    const QStringList pieces = {
        "0", "1", "5", "00", "12", "123", "125",   ".",   ",",   " ",  "e", "x",      "+",     "-",
        "*", "(", ")", "%",  "e3", "e-3", "1.500", "0.1", "2.5", ", ", "−", "\u00a0", "\u202f"};
    QRandomGenerator random(17);
    int doubtful = 0;
    for (int n = 0; n < 20000; ++n) {
        QString text;
        for (int k = int(random.bounded(1, 9)); k > 0; --k)
            text += pieces[qsizetype(random.bounded(int(pieces.size())))];
        const bool doubt = !velkor::guard_numbers(velkor::Source::trimmed(text)).doubts.empty();
        doubtful += doubt;
        if (doubt && !velkor::may_be_doubtful(text)) QFAIL(qPrintable("hidden: " + text));
    }
    QVERIFY2(doubtful > 500, qPrintable(QString::number(doubtful))); // the texts do raise doubts
}

void TestReading::notes_name_the_number() {
    const auto note = [](const char* typed) {
        return reading_of(QString::fromUtf8(typed)).doubts.at(0).note;
    };
    QCOMPARE(note("1,111.29-981.72"), "⚠ Okuma: 1,111.29 → 1,11129 okundu: Türkçe yazımda \",\" "
                                      "ondalık, \".\" binlik ayırıcıdır.");
    QCOMPARE(note("0.125*8"),
             "⚠ Okuma: 0.125 → 125 okundu: \".\" binlikleri ayırır; ondalık için \",\" yazın.");
    QCOMPARE(note("1,234,567"),
             "⚠ Okuma: 1,234,567 → 1.234,567 okundu: yalnızca son \",\" ondalık ayırıcıdır.");
    QCOMPARE(note("1.500+2.5"), "⚠ Okuma: 1.500 → 1.500 okundu (\".\" binlik ayırıcı), oysa 2.5 "
                                "→ 2,5 (\".\" ondalık).");
    // What the note says was read keeps the sign typed before the per cent.
    QVERIFY(note("1.250-18%").contains("1.250-18% → 1.250 − 0,18 okundu"));
    QVERIFY(note("1.250+18%").contains("1.250+18% → 1.250 + 0,18 okundu"));
    QCOMPARE(note("80-%25"), "⚠ Okuma: 80-%25 → 80 − 0,25 okundu: \"%\" yalnızca kendi sayısını "
                             "yüzdeye çevirir; eklenen ya da çıkarılan, önündeki sayının yüzdesi "
                             "olmaz.");
    QCOMPARE(note("1.250+%18"), "⚠ Okuma: 1.250+%18 → 1.250 + 0,18 okundu: \"%\" yalnızca kendi "
                                "sayısını yüzdeye çevirir, toplananı değil.");
    QCOMPARE(note("1 000 000"), "⚠ Okuma: 1 000 000 tek sayı okunmadı: boşluk basamakları "
                                "ayırmaz, binlikler \".\" ile ayrılır.");
}

void TestReading::other_reading_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("other"); // what "Diğer okumayla ekle" inserts
    QTest::addColumn<QString>("line");
    const auto row = [](const char* typed, const char* other, const char* line) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(other)
                             << QString::fromUtf8(line);
    };
    row("1,111.29-981.72", "1.111,29-981,72", "1.111,29 − 981,72 = 129,57");
    row("0.125*8", "0,125*8", "0,125 × 8 = 1");
    row("0.125*50%3", "0,125*50%3", "0,125 × 50 %3 = 81,25"); // "%" joined to its digits
    row("00.500", "0,500", "0,500 = 0,5");
    row("1,234,567", "1.234.567", "1.234.567 = 1.234.567");
    row("1.500+2.5", "1,500+2,5", "1,500 + 2,5 = 4");
    row("1 000 000", "1.000.000", "1.000.000 = 1.000.000");
    row("12 345,5×2", "12.345,5×2", "12.345,5 × 2 = 24.691");
    // Half typed: the other reading fails too, and says nothing more.
    row("0.125*", "0,125*", "0,125 ×");
    // No other reading fits: nothing is offered.
    row("1,2,3", "", "");
    row("1234,567.89", "", ""); // a first group of four: no grouping to offer
    row("1,,234", "", "");
}

void TestReading::other_reading() {
    QFETCH(QString, typed);
    QFETCH(QString, other);
    QFETCH(QString, line);
    const auto reading = reading_of(typed);
    QCOMPARE(reading.other_text, other);
    QCOMPARE(other_shown(reading), line);
}

// Turkish as it is typed: each text with the value shown, the "Yorumlanan" line, the doubts
// raised and the other reading. Ordinary notation raises nothing; a text that fails shows each
// number once, as typed, from the failure on.
void TestReading::typed_in_turkish_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("other_line");
    const auto row = [](const char* typed, const char* shown, const char* line,
                        QStringList kinds = {}, const char* other_line = "") {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(shown)
                             << QString::fromUtf8(line) << kinds << QString::fromUtf8(other_line);
    };
    // "%" before the number, as on invoices
    row("%18", "0,18", "18 × 0,01");
    row("1.250,00*%18", "225", "1250,00 × 18 × 0,01");
    row("1.250,00×%18", "225", "1250,00 × 18 × 0,01");
    row("%1.234,5", "12,345", "1234,5 × 0,01");
    row("1.250+%18", "1.250,18", "1250 + 18 × 0,01", {"percent of sum"},
        "1.250 + 1.250 × 18% = 1.475");
    // "%" after the number keeps its reading, and is told when it joins the digits after it
    row("18%", "0,18", "18 × 0,01");
    row("1.250+18%", "1.250,18", "1250 + 18 × 0,01", {"percent of sum"},
        "1.250 + 1.250 × 18% = 1.475");
    row("200-15%", "199,85", "200 − 15 × 0,01", {"percent of sum"}, "200 − 200 × 15% = 170");
    row("(100 + 5%)", "100,05", "(100 + 5 × 0,01)", {"percent of sum"}, "(100 + 100 × 5%) = 105");
    row("2*1.250+18%", "2.500,18", "2 × 1250 + 18 × 0,01"); // not a number alone before "+"
    row("1000*(1+%18)", "1.180", "1000 × (1 + 18 × 0,01)"); // 1 + 1 × 18% is the same
    row("(1+18%)", "1,18", "(1 + 18 × 0,01)");
    row("10+18%", "10,18", "10 + 18 × 0,01", {"percent of sum"}, "10 + 10 × 18% = 11,8");
    row("1,5+%10", "1,6", "1,5 + 10 × 0,01", {"percent of sum"}, "1,5 + 1,5 × 10% = 1,65");
    row("80-%25", "79,75", "80 − 25 × 0,01", {"percent of sum"}, "80 − 80 × 25% = 60");
    row("50%3", "650", "50 × 13", {"percent digits"});
    // one "=" at the end
    row("2+3=", "5", "2 + 3");
    row("2+3 = ", "5", "2 + 3");
    // "." as thousands before an exponent
    row("6.022e23", "602.199.999.999.999.989.145.141.248", "6022e23", {"grouped exponent"},
        "6,022e23 = 602.200.000.000.000.027.262.976");
    row("1.602e-19", "0", "1602e-19", {"grouped exponent"}, "1,602e-19 = 0");
    row("2.500e-3", "2,5", "2500e-3", {"grouped exponent"}, "2,500e-3 = 0,0025");
    row("2,5e-3", "0,0025", "2,5e-3");
    // ordinary Turkish notation: no word
    for (const auto& [typed, shown, line] : std::initializer_list<std::array<const char*, 3>>{
             {"1.500", "1.500", "1500"},
             {"1.234,5×2", "2.469", "1234,5 × 2"},
             {"pow(2, 3)", "8", "pow(2, 3)"},
             {"2.5", "2,5", "2,5"},
             {"0,001", "0,001", "0,001"},
             {"12.345.678,9", "12.345.678,9", "12345678,9"},
             {"3.141", "3.141", "3141"}})
        row(typed, shown, line);
    // failing texts: every number once, as typed, from the failure on
    row("1.2.3", "Hata: Sözdizimi hatası.", "1.2.3");
    row("21.12.2026", "Hata: Sözdizimi hatası.", "21.12.2026");
    row("1.2345.678", "Hata: Sözdizimi hatası.", "1.2345.678");
    row("007.5.5", "Hata: Sözdizimi hatası.", "007.5.5");
    row("1.234,5+1.2.3", "Hata: Sözdizimi hatası.", "1234,5 + 1.2.3");
    row("1.2.3×sin  x", "Hata: Sözdizimi hatası.", "1.2.3×sin  x");
    row("2 3×4", "Hata: Sözdizimi hatası.", "2 3×4");
    row("(1+)", "Hata: Sözdizimi hatası: işlem yarım kalmış.", "(1+)");
}

void TestReading::typed_in_turkish() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, line);
    QFETCH(QStringList, kinds);
    QFETCH(QString, other_line);
    const auto result = velkor::display_result(typed);
    QCOMPARE(result ? result->text : "Hata: " + result.failure().message, shown);
    const auto reading = reading_of(typed);
    QCOMPARE(reading.line, line);
    QStringList found;
    for (const auto& doubt : reading.doubts)
        found.append(kind_name(doubt.kind));
    QCOMPARE(found, kinds);
    QCOMPARE(velkor::is_doubtful(typed), !kinds.isEmpty());
    QCOMPARE(other_shown(reading), other_line);
}

// Texts whose reading once said something else than was computed: a decimal comma shown as a
// point (read back as thousands), a token straddling the failure place lost ("*" of "*^"), a
// U+FEFF dropped, a number the "%" before it moved left out, a final "=" kept after a failure.
void TestReading::reading_typed_back_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    const auto row = [](const char* typed, const char* line) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(line);
    };
    row("1,500", "1,500");
    row("3,141*2", "3,141 × 2");
    row("0,001", "0,001");
    row("round(2,675, 2)", "round(2,675, 2)");
    row("1,234,567", "1234,567");
    row("e**14,999", "e ^ 14,999");
    row(".5", "0,5");
    row("1.", "1,0");
    row("1.e3", "1,0e3");
    row("pow(2,3)", "pow(2,3)"); // one number, one argument
    row("pow(2,  3)", "pow(2, 3)");
    row("2*^3", "2*^3");
    row("2×^3", "2×^3");
    row("(2*^3)", "(2*^3)");
    row("\\ufeff1+1", "\\ufeff1+1");
    row("1+\\ufeff1", "1 + \\ufeff1");
    row("3,%1e3.5", "3, %1e3.5");
    row(".05..05×1", ".05..05×1");
    row("2,5%99,99E-21.234,5", "2,5%99,99E-21.234,5");
    row("1.500\\n÷51", "1500\\n÷51");
    row("Ｔｒｕｅ", "Ｔｒｕｅ");
    row("ｐｉ*2", "pi × 2");
    row("2+=", "2 +");
    row("2+", "2 +");
}

void TestReading::reading_typed_back() {
    QFETCH(QString, typed);
    QFETCH(QString, line);
    for (QString* text : {&typed, &line})
        text->replace("\\ufeff", QChar(0xFEFF)).replace("\\n", QChar(u'\n'));
    QCOMPARE(reading_of(typed).line, line);
    const QString fault = typed_back_fault(typed);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The same over texts put together from the fuzzer's dictionary and the characters the reading
// once mishandled, seeded: a set of its own kept in the code, the same on every run.
void TestReading::generated_readings_typed_back() {
    const QStringList pieces = {"sqrt(",  "sin(",    "ln(",
                                "round(", "fact(",   "pow(",
                                "pi",     "e",       "True",
                                "not ",   "**",      "//",
                                "^",      "%",       "×",
                                "÷",      "√",       "−",
                                "π",      "1.234,5", "1e308",
                                ".05",    ", ",      "170",
                                "15",     "#",       "\n",
                                "(",      ")",       ",",
                                ".",      "0,001",   "99999999999,99",
                                "0",      "1",       "2",
                                "3",      "5",       "12",
                                "1.500",  "2,5",     "3,141",
                                " ",      "+",       "-",
                                "*",      "/",       "=",
                                "*^",     "\ufeff",  "e3",
                                "E-2",    "$"};
    QRandomGenerator random(37);
    int evaluated = 0;
    constexpr int TEXTS = 12000;
    for (int n = 0; n < TEXTS; ++n) {
        QString text;
        for (int k = int(random.bounded(1, 9)); k > 0; --k)
            text += pieces[qsizetype(random.bounded(int(pieces.size())))];
        const QString fault = typed_back_fault(text);
        if (!fault.isEmpty()) QFAIL(qPrintable(fault));
        evaluated += bool(velkor::SafeCalculator().try_evaluate(text));
    }
    // Both halves of the property are tried.
    QVERIFY2(evaluated > TEXTS / 10 && evaluated < TEXTS * 9 / 10,
             qPrintable(QString::number(evaluated)));
}

// The reading, its doubts and its other reading share one read of the text, and one of the
// other text: what an explanation costs does not grow with what it says.
void TestReading::each_text_normalised_once_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("reading"); // normaliser entries of reading_of
    QTest::addColumn<int>("doubts");  // of doubts_of
    QTest::addColumn<int>("other");   // of read_other after doubts_of
    const auto row = [](const char* typed, int reading, int doubts, int other) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << reading << doubts << other;
    };
    row("", 0, 0, 0);
    row("   ", 0, 0, 0);
    row("2+3", 1, 0, 0);           // the quick check needs no read
    row("(250 + 175) ÷", 1, 0, 0); // failing
    row("1,2,3", 1, 1, 0);         // a doubt without another reading
    row("1,111.29-981.72", 2, 1, 1);
    row("1.250+%18", 2, 1, 1);
    row("0.125*", 2, 1, 1); // the other text fails
    row("1 000 000", 2, 1, 1);
    // Long enough for an evaluation of the text itself to normalise it apart.
    const QString sum = QStringLiteral("1,111.29-981.72") + QStringLiteral("+1").repeated(200);
    QTest::newRow("long sum") << sum << 2 << 1 << 1;
}

void TestReading::each_text_normalised_once() {
    QFETCH(QString, typed);
    QFETCH(int, reading);
    QFETCH(int, doubts);
    QFETCH(int, other);
    const auto entries = [] { return int(velkor::normalizer_entries()); };
    int before = entries();
    velkor::reading_of(typed);
    QCOMPARE(entries() - before, reading);
    before = entries();
    velkor::Reading read = velkor::doubts_of(typed);
    QCOMPARE(entries() - before, doubts);
    before = entries();
    velkor::read_other(read, QStringLiteral("DEG"));
    QCOMPARE(entries() - before, other);
}

// A comment holds the label: taken out wherever the tokenizer reads one, never inside quotes.
void TestReading::labels_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("label");
    const auto row = [](const char* typed, const char* expression, const char* label) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(expression)
                             << QString::fromUtf8(label);
    };
    row("12.500×12 # kira", "12.500×12", "kira");
    row("  2+3  ", "2+3", "");
    row("2+3 #", "2+3", ""); // an empty comment is no label
    row("#  not  ", "", "not");
    row("(1 # bir\n+ 2 # iki\n)", "(1 \n+ 2 \n)", "bir · iki");
    row("(1 # bir\r+ 2)", "(1 \r+ 2)", "bir"); // a CR ends the comment too
    row("'a#b' # not", "'a#b'", "not");
    row("'a#b", "'a#b", ""); // unclosed: the text fails there, no comment is read
}

void TestReading::labels() {
    QFETCH(QString, typed);
    QFETCH(QString, expression);
    QFETCH(QString, label);
    for (QString* text : {&typed, &expression})
        text->replace("\\n", QChar(u'\n')).replace("\\r", QChar(u'\r'));
    const velkor::LabelledExpression parts = velkor::labelled(typed);
    QCOMPARE(parts.expression, expression);
    QCOMPARE(parts.label, label);
}

QTEST_GUILESS_MAIN(TestReading)
#include "tst_reading.moc"
