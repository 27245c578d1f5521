#include <QProcess>
#include <QTest>

namespace {
QStringList run_eval(const QByteArray& input, const QStringList& args = {}) {
    QProcess process;
    process.start(QStringLiteral(VELKOR_EVAL_PATH), args);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) return {QStringLiteral("timeout")};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
}
} // namespace

class TestVelkorEval : public QObject {
    Q_OBJECT
private slots:
    void display_lines() {
        const QStringList lines = run_eval("1.234,5×2\nfact(25)\n√(9)\n7÷0\n\n");
        QCOMPARE(lines,
                 QStringList({"2.469", "15.511.210.043.330.985.984.000.000", "3",
                              "Hata: Sıfıra bölme hatası.", "Hata: Lütfen bir işlem girin.", ""}));
    }
    void raw_lines() {
        const QStringList lines =
            run_eval("fact(25)\n-7//2\n0/-5\n1/3\n1e999\n-1e999\n1e999-1e999\n2^16\n", {"--raw"});
        QCOMPARE(lines, QStringList({"whole 15511210043330985984000000", "whole -4", "real -0",
                                     "real 0.3333333333333333", "real inf", "real -inf", "real nan",
                                     "error Üs değeri çok büyük.", ""}));
    }
    void invalid_utf8_gets_its_own_line() {
        const QStringList lines = run_eval("1+1\n\xff\xfe 2\n\xc3\n2+2", {"--raw"});
        QCOMPARE(lines, QStringList({"whole 2", "error Geçersiz UTF-8 metni.",
                                     "error Geçersiz UTF-8 metni.", "whole 4", ""}));
    }
    void too_large_for_text() {
        const QStringList lines = run_eval("fact(170)^15\n");
        QCOMPARE(lines.first(), "Hata: Sayı 4300 basamak sınırını aşıyor; metne çevrilemez.");
    }
};

QTEST_GUILESS_MAIN(TestVelkorEval)
#include "tst_velkor_eval.moc"
