// Pasted amounts as shops, banks and spreadsheets copy them, and the hints for a failing text.
#include "pasted_amounts.h"

#include <QTest>

// Qt Test runs each test slot once for each row that its "_data" twin adds, and QFETCH finds a
// value by its column name, so the names in both must stay the same.
class TestPastedAmounts : public QObject {
    Q_OBJECT
private slots:
    void cleaning_data();
    void cleaning();
    void hints_data();
    void hints();
};

void TestPastedAmounts::cleaning_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("changes");
    // Rows named by the paste, its breaks shown as ⏎ and ⇥.
    const auto row = [](const char* pasted, const char* text, QStringList changes) {
        const QString input = QString::fromUtf8(pasted);
        QString name = input;
        // "\r\n" goes first, so that a Windows line break shows as one ⏎; replaced one character
        // at a time it would show as two.
        name.replace(QStringLiteral("\r\n"), QStringLiteral("⏎")).replace(u'\n', u'⏎');
        name.replace(u'\r', u'⏎').replace(u'\t', u'⇥');
        // The visible name is used only as the row's tag; the test receives the untouched paste
        // with its real breaks.
        QTest::newRow(name.toUtf8().constData()) << input << QString::fromUtf8(text) << changes;
    };
    const QStringList lira{"₺ çıkarıldı"};
    row("1.234,56 ₺", "1.234,56", lira);
    row("₺1.234,56", "1.234,56", lira);
    row("1.234,56₺", "1.234,56", lira);
    row("-₺1.234,56", "-1.234,56", lira);
    row("₺-1.234,56", "-1.234,56", lira);
    row("1.234,56 TL", "1.234,56", {"TL çıkarıldı"});
    row("TRY 1.234,56", "1.234,56", {"TRY çıkarıldı"});
    row("1.234,56 €", "1.234,56", {"€ çıkarıldı"});
    row("EUR 12,5", "12,5", {"EUR çıkarıldı"});
    row("5USD", "5", {"USD çıkarıldı"});
    // A unit removed twice is reported once; different units share one entry, in the order they
    // stand, as "TL, €" in the next row.
    row("5 TL + 3 TL", "5 + 3", {"TL çıkarıldı"});
    row("100 TL + 20 €", "100 + 20", {"TL, € çıkarıldı"});
    // English notation keeps its "," and ".": the reading guard warns about it.
    row("$1,234.56", "1,234.56", {"$ çıkarıldı"});
    // Not a marker, or not at a number's edge.
    row("TAX 500", "TAX 500", {});
    row("TLX 5", "TLX 5", {});
    row("5 TLX", "5 TLX", {});
    row("TL", "TL", {});
    row("  7  ", "7", {});
    const QStringList spaces{"basamak arasındaki boşluklar \".\" oldu"};
    row("1 234,56", "1.234,56", spaces);
    row("1\u00a0234,56", "1.234,56", spaces);
    row("1\u202f234,56", "1.234,56", spaces);
    row("1\u2009234,56", "1.234,56", spaces);
    row("12 345 678,9", "12.345.678,9", spaces);
    row("1\u00a0234,56\u00a0₺", "1.234,56", QStringList{"₺ çıkarıldı"} + spaces);
    // Groups of other sizes, and English "1 234.56", are not thousands split by spaces.
    row("12 34", "12 34", {});
    row("1234 567", "1234 567", {});
    row("1 234.56", "1 234.56", {});
    row("1,5 234", "1,5 234", {});
    const QStringList negated{"TL çıkarıldı", "parantezli tutar eksi yazıldı"};
    row("(1.234,57 TL)", "-1.234,57", negated);
    row("( ₺ 1.234,57 )", "-1.234,57", {"₺ çıkarıldı", "parantezli tutar eksi yazıldı"});
    // The brackets of a lone amount mean minus only where a currency was taken out, as in the two
    // rows before. Without one, or around a sum, they stay.
    row("(1.234,56)", "(1.234,56)", {});
    row("(5 TL + 3)", "(5 + 3)", {"TL çıkarıldı"});
    row("1.234,56\n2.000,00\n", "1.234,56+2.000,00", {"2 satır toplandı"});
    // An amount with its own minus is joined without a "+", and the blank line is not counted:
    // three amounts, "3 satır".
    row("1.234,56\r\n2.000,00\r\n\r\n-34,56\r\n", "1.234,56+2.000,00-34,56", {"3 satır toplandı"});
    row("1.234,56\t2.000,00", "1.234,56+2.000,00", {"2 hücre toplandı"});
    // One tab is enough for the amounts to be counted as cells instead of lines: two rows of two
    // give 4.
    row("1\t2\n3\t4\n", "1+2+3+4", {"4 hücre toplandı"});
    // The changes are compared as a list, so their order counts: currency, then brackets, then the
    // joining.
    row("(1.234,57 TL)\n2.000,00 TL", "-1.234,57+2.000,00",
        QStringList{"TL çıkarıldı", "parantezli tutar eksi yazıldı", "2 satır toplandı"});
    row("(1.234,56)\n1", "(1.234,56)+1", {"2 satır toplandı"});
    // A single amount loses its final line break without any change being reported.
    row("1.234,56\n", "1.234,56", {});
    // Lines that are not all amounts: an expression over lines stays as it was.
    row("Tutar\n1.234,56", "Tutar\n1.234,56", {});
    row("(1+\n2)", "(1+\n2)", {});
    row("5 TL\nkira", "5 TL\nkira", {});
}

void TestPastedAmounts::cleaning() {
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(QStringList, changes);
    const velkor::CleanedPaste cleaned = velkor::clean_paste(pasted);
    QCOMPARE(cleaned.text, text);
    QCOMPARE(cleaned.changes, changes);
}

void TestPastedAmounts::hints_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("hints");
    const QString divide = "bölmek için / ya da ÷ yazın";
    const QString multiply = "çarpmak için * ya da × yazın";
    const QString currency = "tutarı birimsiz yazın (yapıştırırken birim kendiliğinden çıkar)";
    QTest::newRow("12:4") << "12:4" << QStringList{divide};
    QTest::newRow("12 : 4") << "12 : 4" << QStringList{divide};
    QTest::newRow("3x4") << "3x4" << QStringList{multiply};
    QTest::newRow("3 X 4") << "3 X 4" << QStringList{multiply};
    QTest::newRow("1.250,00 TL") << "1.250,00 TL" << QStringList{currency};
    QTest::newRow("₺5") << "₺5" << QStringList{currency};
    // The ":" follows a unit here and not a digit, so the currency hint stands alone.
    QTest::newRow("100 USD:4") << "100 USD:4" << QStringList{currency};
    // With several causes the hints come in a fixed order, divide, multiply, currency, whatever
    // order the text has them in.
    QTest::newRow("10:2x3 €") << "10:2x3 €" << QStringList{divide, multiply, currency};
    // An "x" without a number on both sides is part of a name, not a multiplication sign.
    QTest::newRow("x4+max(1)") << "x4+max(1)" << QStringList{};
    QTest::newRow("TLX+1") << "TLX+1" << QStringList{};
    QTest::newRow("1+") << "1+" << QStringList{};
}

void TestPastedAmounts::hints() {
    QFETCH(QString, typed);
    QFETCH(QStringList, hints);
    QCOMPARE(velkor::typing_hints(typed), hints);
}

// No application object is created, so the functions under test must work without one.
QTEST_APPLESS_MAIN(TestPastedAmounts)
#include "tst_pasted_amounts.moc"
