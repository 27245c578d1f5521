// The session table as LibreOffice Calc reads it at Turkish language, with its guessing of
// dates and other special numbers on and off: "Sayı" and "Sonuç" must land as numbers.
#include "window_fixture.h"

#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Windows' language code of Turkish, as the text import's options name the language.
constexpr int TURKISH = 1055;

const QStringList ENTRIES = {
    "0,125",     "12,5",    "1,5",      "31,12",    "-0,3",  "1e20/3",          "fact(17)",
    "1.234,56",  "0,1+0,2", "1/3",      "-1.234,5", "0,001", "12.345.678,9",    "7÷2",
    "1.000.000", "1e-5",    "100-0,01", "3,14159",  "2^10",  "round(2,675, 2)",
};

struct Cell {
    QString type; // office:value-type: "float", "string", "date", ...
    QString value;
    QString text;
};

// The first sheet's rows as Calc wrote them to flat ODF.
QList<QList<Cell>> sheet_rows(QIODevice& file) {
    QList<QList<Cell>> rows;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"table-row") {
            rows.append(QList<Cell>());
        } else if (xml.name() == u"table-cell" && !rows.isEmpty()) {
            const auto attributes = xml.attributes();
            Cell cell{attributes.value("office:value-type").toString(),
                      attributes.value("office:value").toString(),
                      {}};
            const int repeated =
                std::max(1, attributes.value("table:number-columns-repeated").toInt());
            if (repeated > 100) continue; // the empty rest of a row
            cell.text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            for (int i = 0; i < repeated; ++i)
                rows.back().append(cell);
        } else if (xml.name() == u"table" && !rows.isEmpty()) {
            break; // a second sheet
        }
    }
    return rows;
}

// Calc keeps and writes 15 significant digits of a long number.
QString fifteen_digits(double x) {
    return QString::number(x, 'g', 15);
}

} // namespace

class TestSpreadsheetImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void numbers_land_as_numbers_data();
    void numbers_land_as_numbers();

private:
    QString soffice_;
    QTemporaryDir dir_;
    QString table_;
    QStringList plain_; // each entry's plain number, oldest first
};

void TestSpreadsheetImport::initTestCase() {
    soffice_ = QStandardPaths::findExecutable("soffice");
    if (soffice_.isEmpty())
        QSKIP("soffice not found: LibreOffice Calc (libreoffice-calc-nogui, installed by "
              "scripts/install_deps) is needed for the spreadsheet import");
    QVERIFY(dir_.isValid());
    WindowFixture window;
    QVERIFY(window.open());
    for (const QString& typed : ENTRIES) {
        window.calculate(typed);
        QVERIFY2(window->result_label->text() != "Hata", qPrintable(typed));
    }
    QCOMPARE(window->history.size(), std::size_t(20));
    for (auto entry = window->history.rbegin(); entry != window->history.rend(); ++entry)
        plain_.append(entry->plain);
    window->copy_history();
    table_ = QGuiApplication::clipboard()->text();
    window.close();
}

void TestSpreadsheetImport::numbers_land_as_numbers_data() {
    QTest::addColumn<bool>("special_numbers");
    QTest::newRow("detect special numbers") << true;
    QTest::newRow("without") << false;
}

void TestSpreadsheetImport::numbers_land_as_numbers() {
    QFETCH(bool, special_numbers);
    const QString name = special_numbers ? "special" : "plain";
    const QString csv = dir_.filePath(name + ".csv");
    QFile out(csv);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(table_.toUtf8());
    out.close();
    // Tab-separated, '"' quotes, UTF-8, from line 1, standard cells, Turkish, quoted text not
    // forced to text, special numbers as asked.
    const QString options = QStringLiteral("Text - txt - csv (StarCalc):9,34,76,1,,%1,false,%2")
                                .arg(TURKISH)
                                .arg(special_numbers ? "true" : "false");
    QProcess calc;
    // A private profile: root in CI has no usable HOME, and a user's Calc may be running.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir_.path());
    environment.insert("LC_ALL", "C.UTF-8");
    calc.setProcessEnvironment(environment);
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(soffice_,
               {"--headless", "--norestore",
                "-env:UserInstallation=file://" + dir_.filePath("profile"), "--infilter=" + options,
                "--convert-to", "fods", "--outdir", dir_.filePath(name), csv});
    QVERIFY(calc.waitForStarted());
    if (!calc.waitForFinished(180'000)) {
        calc.kill();
        calc.waitForFinished();
        QFAIL("soffice did not finish in 3 minutes");
    }
    QFile sheet(dir_.filePath(name + "/" + name + ".fods"));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), calc.readAll().constData());
    const QList<QList<Cell>> rows = sheet_rows(sheet);
    QVERIFY(rows.size() > ENTRIES.size());
    QStringList header;
    for (const Cell& cell : rows.front())
        header.append(cell.text);
    for (const QString& column : {QStringLiteral("Sonuç"), QStringLiteral("Sayı")}) {
        const auto at = header.indexOf(column);
        QVERIFY2(at >= 0, qPrintable(header.join(u'|')));
        for (qsizetype i = 0; i < ENTRIES.size(); ++i) {
            const Cell& cell = rows[i + 1].value(at);
            const QString where = column + " of " + ENTRIES[i] + ": " + cell.type + " " +
                                  cell.value + " \"" + cell.text + "\"";
            QVERIFY2(cell.type == u"float", qPrintable(where));
            QCOMPARE(fifteen_digits(cell.value.toDouble()), fifteen_digits(plain_[i].toDouble()));
        }
    }
}

QTEST_MAIN(TestSpreadsheetImport)
#include "tst_spreadsheet_import.moc"
