// What the shown text of a result hides: the double's own digits ("Değer") and the exact value
// of a plain sum ("Tam değer").
#include "display_result.h"
#include "turkish_words.h"
#include "value_notes.h"

#include <QTest>

class TestValueNotes : public QObject {
    Q_OBJECT
private slots:
    void notes_data();
    void notes();
    void half_up_note_data();
    void half_up_note();
    void shown_as_zero_data();
    void shown_as_zero();
};

void TestValueNotes::notes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value"); // "" for no note
    QTest::addColumn<QString>("exact");
    const auto row = [](const char* typed, const char* shown, const char* value,
                        const char* exact) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(shown)
                             << QString::fromUtf8(value) << QString::fromUtf8(exact);
    };
    // A non-zero value shown as 0.
    row("1,6e-19", "0", "Değer: 1,6·10⁻¹⁹", "Tam değer: 1,6·10⁻¹⁹");
    row("sin(1e-20)", "0", "Değer: 1,7453292519943296·10⁻²²", "");
    // Digits dropped by the 12-digit rule, and the exact value where the double lost some.
    row("12.345.678.901,23+1", "12.345.678.902,2", "Değer: 12.345.678.902,23",
        "Tam değer: 12.345.678.902,23");
    row("1-99,9999999%", "0,000000000999999971718", "Değer: 9,999999717180685·10⁻¹⁰",
        "Tam değer: 0,000000001");
    row("1/3", "0,333333333333", "Değer: 0,3333333333333333",
        "Tam değer: 0,333333333333333333333333333333…");
    row("sqrt(2)", "1,41421356237", "Değer: 1,4142135623730951", "");
    // Binary noise in the last digits of a whole-looking value beyond 2^53.
    row("1e20/3", "33.333.333.333.333.331.968", "Değer: 3,333333333333333·10¹⁹",
        "Tam değer: 33.333.333.333.333.333.333,3333333333…");
    row("9007199254740993+0,0", "9.007.199.254.740.992", "Değer: 9,007199254740992·10¹⁵",
        "Tam değer: 9.007.199.254.740.993");
    row("1e300*10",
        "10.000.000.000.000.000.525.047.602.552.044.202.487.044.685.811.081.591.549.158."
        "541.155.118.024.579.889.081.957.863.713.750.804.478.640.437.044.438.328.838.781."
        "769.425.232.353.604.305.756.447.921.847.867.069.828.483.872.009.265.758.037.378."
        "302.337.947.880.900.593.689.532.349.707.999.450.811.190.389.676.408.800.746.527."
        "427.801.424.945.792.587.888.200.568.428.381.156.694.721.963.868.654.594.005.401.600",
        "Değer: 1·10³⁰¹", "Tam değer: 1·10³⁰¹");
    // A literal too small for a double is 0, though it is not.
    row("1e-400", "0", "", "Tam değer: 1·10⁻⁴⁰⁰");
    // Shown as it is: nothing to add.
    row("0,1+0,2", "0,3", "", "");
    row("2^-15", "0,000030517578125", "", "");
    row("12,5×3", "37,5", "", "");
    row("sin(30)", "0,5", "", "");
    row("7,5//2", "3", "", "");
    // Whole results, and what is not a finite real, have no notes.
    row("fact(25)", "15.511.210.043.330.985.984.000.000", "", "");
    row("1e999", "inf", "", "");
}

void TestValueNotes::notes() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, value);
    QFETCH(QString, exact);
    const auto result = velkor::display_result(typed);
    QVERIFY(result);
    QCOMPARE(result->text, shown);
    const velkor::ValueNotes notes = velkor::value_notes(typed, *result);
    QCOMPARE(notes.value, value);
    QCOMPARE(notes.exact, exact);
}

void TestValueNotes::half_up_note_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("note"); // "" for none
    QTest::addColumn<QString>("amount");
    const auto row = [](const char* typed, const char* shown, const char* note,
                        const char* amount) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(shown)
                             << QString::fromUtf8(note) << QString::fromUtf8(amount);
    };
    // Ties in the digits as written that the binary value (2,67499…) or ties to even cut down.
    row("round(2,675, 2)", "2,67", "Yarım yukarı yuvarlama: 2,68",
        "Yalnız iki Türk lirası altmış sekiz kuruş");
    row("round(0,125, 2)", "0,12", "Yarım yukarı yuvarlama: 0,13", "Yalnız on üç kuruş");
    row("round(1,005, 2)", "1", "Yarım yukarı yuvarlama: 1,01", "Yalnız bir Türk lirası bir kuruş");
    row("round(-2,5)", "-2", "Yarım yukarı yuvarlama: -3", "Yalnız eksi üç Türk lirası");
    row("round(2,5)", "2", "Yarım yukarı yuvarlama: 3", "Yalnız üç Türk lirası");
    row("round(1,095, 2)", "1,09", "Yarım yukarı yuvarlama: 1,10",
        "Yalnız bir Türk lirası on kuruş");
    row("round(-0,125, 2)", "-0,12", "Yarım yukarı yuvarlama: -0,13", "Yalnız eksi on üç kuruş");
    row("round(25, -1)", "20", "Yarım yukarı yuvarlama: 30", "Yalnız otuz Türk lirası");
    row("round(12.345,5)", "12.346", "", "Yalnız on iki bin üç yüz kırk altı Türk lirası");
    // No tie, or a tie both ways round alike.
    row("round(2,674, 2)", "2,67", "", "Yalnız iki Türk lirası altmış yedi kuruş");
    row("round(1.234,565, 2)", "1.234,57", "",
        "Yalnız bin iki yüz otuz dört Türk lirası elli yedi kuruş");
    row("round(0,375, 2)", "0,38", "", "Yalnız otuz sekiz kuruş");
    row("round(3,5)", "4", "", "Yalnız dört Türk lirası");
    row("round(2,6751, 2)", "2,68", "", "Yalnız iki Türk lirası altmış sekiz kuruş");
    // Not the whole text, or not round's own places.
    row("round(2,675, 2)+0", "2,67", "", "Yalnız iki Türk lirası altmış yedi kuruş");
    row("round(2,675, 10^15)", "2,675", "", "Yalnız iki Türk lirası altmış sekiz kuruş");
}

// The note and "Tutar olarak yazıyla kopyala" name the same kuruş; the value stays.
void TestValueNotes::half_up_note() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, note);
    QFETCH(QString, amount);
    const auto result = velkor::display_result(typed);
    QVERIFY(result);
    QCOMPARE(result->text, shown);
    QCOMPARE(velkor::value_notes(typed, *result).half_up, note);
    const auto half_up = velkor::half_up_rounding(typed, result->value);
    QCOMPARE(half_up.has_value(), !note.isEmpty());
    QCOMPARE(velkor::amount_in_words(half_up ? half_up->value : result->value), amount);
}

void TestValueNotes::shown_as_zero_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("tiny") << "6,626e-34" << true;
    QTest::newRow("tiny negative") << "-1e-13" << true;
    QTest::newRow("zero") << "0,0" << false;
    QTest::newRow("underflowed literal") << "1e-400" << false;
    QTest::newRow("whole zero") << "5-5" << false;
}

void TestValueNotes::shown_as_zero() {
    QFETCH(QString, typed);
    QFETCH(bool, hidden);
    const auto result = velkor::display_result(typed);
    QVERIFY(result);
    QCOMPARE(velkor::shown_as_zero(*result), hidden);
}

QTEST_GUILESS_MAIN(TestValueNotes)
#include "tst_value_notes.moc"
