// Results in Turkish words, and as amounts in lira and kuruş.
#include "display_result.h"
#include "turkish_words.h"

#include <QTest>

// Runs typed expressions through velkor::display_result and checks the two Turkish texts made from
// the resulting value. The data function supplies rows of input, plain reading and lira amount,
// and Qt Test calls the test function once for each row. The value, not the typed text, goes to
// both conversions, so a row also depends on how the input was parsed.
class TestTurkishWords : public QObject {
    Q_OBJECT
private slots:
    void words_data();
    void words();
};

void TestTurkishWords::words_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("words"); // "" when there are none
    QTest::addColumn<QString>("amount");
    // The typed text doubles as the row's name in the test output. fromUtf8 keeps the Turkish
    // letters of the literals intact.
    const auto row = [](const char* typed, const char* words, const char* amount) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(words)
                             << QString::fromUtf8(amount);
    };
    row("0", "sıfır", "Yalnız sıfır Türk lirası");
    row("6.282", "altı bin iki yüz seksen iki", "Yalnız altı bin iki yüz seksen iki Türk lirası");
    // The same fraction reads differently in the two texts: ",5" is the digit beş in the number
    // but 50 kuruş in the amount.
    row("6.282,5", "altı bin iki yüz seksen iki virgül beş",
        "Yalnız altı bin iki yüz seksen iki Türk lirası elli kuruş");
    row("12.345,67", "on iki bin üç yüz kırk beş virgül altmış yedi",
        "Yalnız on iki bin üç yüz kırk beş Türk lirası altmış yedi kuruş");
    row("-5", "eksi beş", "Yalnız eksi beş Türk lirası");
    // "bin" and "yüz" alone, never "bir bin" or "bir yüz"; "bir milyon" as said.
    row("1.000", "bin", "Yalnız bin Türk lirası");
    row("100", "yüz", "Yalnız yüz Türk lirası");
    row("1.001", "bin bir", "Yalnız bin bir Türk lirası");
    row("1.000.000", "bir milyon", "Yalnız bir milyon Türk lirası");
    // The thousands group 001 gives a bare "bin" even after a higher group.
    row("2.001.100", "iki milyon bin yüz", "Yalnız iki milyon bin yüz Türk lirası");
    // Zeros after the comma are read one by one.
    row("0,05", "sıfır virgül sıfır beş", "Yalnız beş kuruş");
    // Kuruş rounded half away from zero, on the digits the value reads back as.
    row("2,675", "iki virgül altı yüz yetmiş beş", "Yalnız iki Türk lirası altmış sekiz kuruş");
    // -0,4 kuruş rounds to nothing, so the amount drops the minus sign that the plain reading
    // keeps.
    row("-0,004", "eksi sıfır virgül sıfır sıfır dört", "Yalnız sıfır Türk lirası");
    // 99,5 kuruş rounds to 100, which carries into one whole lira and leaves no kuruş part.
    row("0,995", "sıfır virgül dokuz yüz doksan beş", "Yalnız bir Türk lirası");
    row("1234567890123456789",
        "bir kentilyon iki yüz otuz dört katrilyon beş yüz altmış yedi trilyon sekiz yüz doksan "
        "milyar yüz yirmi üç milyon dört yüz elli altı bin yedi yüz seksen dokuz",
        "Yalnız bir kentilyon iki yüz otuz dört katrilyon beş yüz altmış yedi trilyon sekiz yüz "
        "doksan milyar yüz yirmi üç milyon dört yüz elli altı bin yedi yüz seksen dokuz Türk "
        "lirası");
    // The last scale word is desilyon (10^33): 36 digits at most.
    row("(10^12)^3-1",
        "dokuz yüz doksan dokuz desilyon dokuz yüz doksan dokuz nonilyon dokuz yüz doksan dokuz "
        "oktilyon dokuz yüz doksan dokuz septilyon dokuz yüz doksan dokuz seksilyon dokuz yüz "
        "doksan dokuz kentilyon dokuz yüz doksan dokuz katrilyon dokuz yüz doksan dokuz trilyon "
        "dokuz yüz doksan dokuz milyar dokuz yüz doksan dokuz milyon dokuz yüz doksan dokuz bin "
        "dokuz yüz doksan dokuz",
        "Yalnız dokuz yüz doksan dokuz desilyon dokuz yüz doksan dokuz nonilyon dokuz yüz doksan "
        "dokuz oktilyon dokuz yüz doksan dokuz septilyon dokuz yüz doksan dokuz seksilyon dokuz "
        "yüz doksan dokuz kentilyon dokuz yüz doksan dokuz katrilyon dokuz yüz doksan dokuz "
        "trilyon dokuz yüz doksan dokuz milyar dokuz yüz doksan dokuz milyon dokuz yüz doksan "
        "dokuz bin dokuz yüz doksan dokuz Türk lirası");
    // 10^36 has 37 digits, one more than the scale words cover, so neither text exists.
    row("(10^12)^3", "", "");
    // Too large for a double; display_result must still return a result, but it has no words.
    row("1e999", "", "");
}

void TestTurkishWords::words() {
    QFETCH(QString, typed);
    QFETCH(QString, words);
    QFETCH(QString, amount);
    const auto result = velkor::display_result(typed);
    // QVERIFY leaves the function on failure, so result is not dereferenced when empty.
    QVERIFY(result);
    // value_or maps a missing text to an empty string, which is what the "" columns compare with.
    QCOMPARE(velkor::number_in_words(result->value).value_or(QString()), words);
    QCOMPARE(velkor::amount_in_words(result->value).value_or(QString()), amount);
}

QTEST_GUILESS_MAIN(TestTurkishWords)
#include "tst_turkish_words.moc"
