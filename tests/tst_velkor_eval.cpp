/*
 * Runs the built command-line evaluator as a separate process and checks its answers, its error
 * output and its exit status. Each input line comes back as one answer line: plain by default,
 * with a type word under --raw, in Turkish words under --words. run_eval feeds bytes directly and
 * returns only the output lines; run_shell goes through bash for cases that need redirections,
 * pipes, limits or a memory measurement. Both wait for the process to end, so the test that talks
 * to a still running tool handles its own QProcess.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString EVAL = QStringLiteral(VELKOR_EVAL_PATH);

// A script that does not end in time gives status -1 and "timeout" as its error text, so the
// caller's comparisons fail instead of hanging.
struct Run {
    int status;
    QString out;
    QString err;
};
// The tool under a shell, for what a caller's shell sets up: redirections, pipes, signals.
Run run_shell(const QString& script) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("EVAL"), EVAL);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    if (!process.waitForFinished(60000)) return {-1, {}, QStringLiteral("timeout")};
    // bash passes on the status of its last command, so for a script such as echo 1 | "$EVAL" it
    // is the tool's.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList run_eval(const QByteArray& input, const QStringList& args = {}) {
    QProcess process;
    process.start(QStringLiteral(VELKOR_EVAL_PATH), args);
    process.write(input);
    // Sends end of input after the bytes; without it the tool would go on waiting for lines until
    // the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) return {QStringLiteral("timeout")};
    // The LF after the last answer leaves an empty string at the end of the list, hence the ""
    // that closes the expected lists.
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
        // The place after the tab is start and end, the end not included: in "2^16" 2:4 covers
        // "16". For "1+𝐱" it is 2:3, where UTF-16 units would give 2:4. -7//2 rounds down to -4,
        // and 0/-5 keeps its minus sign as a real.
        const QStringList lines = run_eval(
            "fact(25)\n-7//2\n0/-5\n1/3\n1e999\n-1e999\n1e999-1e999\n2^16\n𝐱+1\n1+𝐱\n", {"--raw"});
        // Places count code points: 𝐱 is one, though two UTF-16 units.
        QCOMPARE(lines,
                 QStringList({"whole 15511210043330985984000000", "whole -4", "real -0",
                              "real 0.3333333333333333", "real inf", "real -inf", "real nan",
                              "error Üs değeri çok büyük.\t2:4", "error Bilinmeyen ifade: x\t0:1",
                              "error Bilinmeyen ifade: x\t2:3", ""}));
    }
    // Messages are encoded once and kept, eight at a time: more names than that, each twice,
    // in both forms, and a name outside the BMP (encoded by Qt).
    void many_messages() {
        QByteArray input;
        QStringList shown;
        QStringList raw;
        for (int round = 0; round < 2; ++round)
            for (const char* name : {"a", "b", "c", "d", "ç", "f", "g", "ğ", "h", "i", "x𐐀"}) {
                // Eleven messages do not fit in eight places, so the second round meets names that
                // have been pushed out, and a mix-up would show another name's text.
                input += QByteArray(name) + "\n";
                shown << QStringLiteral("Hata: Bilinmeyen ifade: ") + QString::fromUtf8(name);
                raw << QStringLiteral("error Bilinmeyen ifade: ") + QString::fromUtf8(name) +
                           QStringLiteral("\t0:") +
                           QString::number(QString::fromUtf8(name).toUcs4().size());
            }
        QCOMPARE(run_eval(input), shown + QStringList{""});
        QCOMPARE(run_eval(input, {"--raw"}), raw + QStringList{""});
    }
    void word_lines() {
        const QStringList lines = run_eval("6.282\n-0,05\n7÷0\n1e999\n", {"--words"});
        QCOMPARE(lines, QStringList({"altı bin iki yüz seksen iki", "eksi sıfır virgül sıfır beş",
                                     "Hata: Sıfıra bölme hatası.",
                                     "Hata: Bu sonuç yazıyla yazılamaz: en çok 36 basamaklı sonlu "
                                     "sayılar yazılır.",
                                     ""}));
    }
    void invalid_utf8_gets_its_own_line() {
        // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character that the LF cuts short.
        // That LF must still end the line, or 2+2 would be drawn into the error.
        const QStringList lines = run_eval("1+1\n\xff\xfe 2\n\xc3\n2+2", {"--raw"});
        QCOMPARE(lines, QStringList({"whole 2", "error Geçersiz UTF-8 metni.",
                                     "error Geçersiz UTF-8 metni.", "whole 4", ""}));
    }
    void line_endings_and_marks_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("lines");
        // The literal is split after the mark because a hex escape takes in all the hex digits
        // that follow, here the 1 of 1+1.
        QTest::newRow("mark at the start") << QByteArray("\xEF\xBB\xBF"
                                                         "1+1\n")
                                           << QStringList{"2", ""};
        QTest::newRow("mark on a later line")
            << QByteArray("1\n\xEF\xBB\xBF"
                          "2\n")
            << QStringList{"1", "Hata: Sözdizimi hatası: geçersiz karakter: U+FEFF", ""};
        QTest::newRow("CR LF ends a line") << QByteArray("5\r\n6\r\n") << QStringList{"5", "6", ""};
        // Inside brackets a lone CR counts as a blank; outside, in the next row, it is a syntax
        // error.
        QTest::newRow("lone CR in brackets") << QByteArray("(1\r+2)\n") << QStringList{"3", ""};
        QTest::newRow("lone CR outside")
            << QByteArray("1\r+2\n") << QStringList{"Hata: Sözdizimi hatası.", ""};
        QTest::newRow("no final LF") << QByteArray("2\n3") << QStringList{"2", "3", ""};
    }
    void line_endings_and_marks() {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, lines);
        QCOMPARE(run_eval(input), lines);
    }
    // The mark counts only at the very start of the input, however the reads fall.
    void marks_whatever_the_reads_data() {
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QString>("out");
        // The pauses make the tool read in pieces. The mark here opens a later read, not the
        // input, so it is an invalid character.
        QTest::newRow("a short first read, then a mark")
            << "printf '1\\n'; sleep 0.3; printf '\\xef\\xbb\\xbf2\\n'"
            << "whole 1\nerror Sözdizimi hatası: geçersiz karakter: U+FEFF\t0:1\n";
        // One byte decides nothing yet: it has to be held until the next read completes the mark
        // or, as in the row below, shows that there is none.
        QTest::newRow("a mark split over reads")
            << "printf '\\xef'; sleep 0.3; printf '\\xbb\\xbf3\\n'"
            << "whole 3\n";
        QTest::newRow("a mark's first byte, then a line")
            << "printf '\\xef'; sleep 0.3; printf '\\n4\\n'"
            << "error Geçersiz UTF-8 metni.\nwhole 4\n";
    }
    void marks_whatever_the_reads() {
        QFETCH(QString, writes);
        QFETCH(QString, out);
        const Run run = run_shell("(" + writes + ") | \"$EVAL\" --raw");
        QCOMPARE(run.out, out);
    }
    void options() {
        const Run help = run_shell(QStringLiteral("\"$EVAL\" --help"));
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith(u"kullanım: velkor_eval [--raw | --words]"));
        const Run version = run_shell(QStringLiteral("\"$EVAL\" --version"));
        QCOMPARE(version.out, "velkor_eval V2.9.1.1\n");
        // With empty input a tool that overlooked the bad option would end at once with another
        // status instead of waiting. Wrong usage gives 2, a failed read or write 1.
        const Run unknown = run_shell(QStringLiteral("\"$EVAL\" --rwa </dev/null"));
        QCOMPARE(unknown.status, 2);
        QVERIFY(unknown.err.startsWith(u"velkor_eval: bilinmeyen seçenek: --rwa"));
        QVERIFY(unknown.out.isEmpty());
        const Run both = run_shell(QStringLiteral("\"$EVAL\" --raw --words </dev/null"));
        QCOMPARE(both.status, 2);
        QVERIFY(both.err.startsWith(u"velkor_eval: bu seçenekler birlikte kullanılamaz: --words"));
    }
    // Each failure in one Turkish line and one English one: the common causes in words, any
    // other by its number (EINVAL, from text the kernel refuses).
    void failed_reads_and_writes_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        const auto writing = [](const char* turkish, const char* english, const char* name) {
            return QStringLiteral("velkor_eval: çıktı yazılamadı: %1 (%3).\n"
                                  "velkor_eval: cannot write the output: %2 (%3).\n")
                .arg(QString::fromUtf8(turkish), QString::fromUtf8(english),
                     QString::fromUtf8(name));
        };
        const auto reading = [](const char* turkish, const char* english, const char* name) {
            return QStringLiteral("velkor_eval: girdi okunamadı: %1 (%3).\n"
                                  "velkor_eval: cannot read the input: %2 (%3).\n")
                .arg(QString::fromUtf8(turkish), QString::fromUtf8(english),
                     QString::fromUtf8(name));
        };
        QTest::newRow("full disk")
            << "echo 1 | \"$EVAL\" >/dev/full"
            << writing("diskte yer kalmadı", "No space left on device", "ENOSPC");
        QTest::newRow("closed output")
            << "echo 1 | \"$EVAL\" >&-"
            << writing("dosya tanıtıcısı kapalı ya da bu yönde açılmamış", "Bad file descriptor",
                       "EBADF");
        // The answer to x is an error text and not a number, so the kernel refuses it; the digit
        // answered to "echo 1" could be accepted.
        QTest::newRow("refused by the kernel")
            << "echo x | \"$EVAL\" >/proc/self/oom_score_adj"
            << writing("sistem hatası 22", "Invalid argument", "EINVAL");
        // The shell can open a directory for reading; it is the tool's first read that fails.
        QTest::newRow("directory as input")
            << "\"$EVAL\" </" << reading("bu bir dizin, dosya değil", "Is a directory", "EISDIR");
        QTest::newRow("closed input") << "\"$EVAL\" <&-"
                                      << reading("dosya tanıtıcısı kapalı ya da bu yönde açılmamış",
                                                 "Bad file descriptor", "EBADF");
    }
    void failed_reads_and_writes() {
        QFETCH(QString, script);
        QFETCH(QString, message);
        const Run run = run_shell(script);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, message);
    }
    void stops_at_a_broken_pipe() {
        // With SIGPIPE ignored the first failed write ends the run, not the whole input.
        const Run run = run_shell(QStringLiteral("trap '' PIPE; (yes 1+1 | head -n 3000000 | "
                                                 "\"$EVAL\"; echo \"status $?\" >&2) | head -n 1"));
        // An ignored signal stays ignored in child processes, so the tool's write returns EPIPE
        // where SIGPIPE would have killed it. Its status is echoed to standard error, since nobody
        // reads the standard output by then.
        QCOMPARE(run.out, "2\n");
        // yes and head, cut off in turn, say so too.
        QVERIFY2(run.err.contains(u"velkor_eval: çıktı yazılamadı: okuyan program çıktıyı "
                                  u"kapattı (EPIPE).\nvelkor_eval: cannot write the output: "
                                  u"Broken pipe (EPIPE).\n") &&
                     run.err.contains(u"status 1"),
                 qPrintable(run.err));
    }
    void answers_each_line_at_once() {
        QProcess process;
        process.start(EVAL, {});
        process.write("2+2\n");
        // Output to a pipe is normally held back in a buffer; the tool has to flush after each
        // answer or this wait runs out.
        QVERIFY(process.waitForReadyRead(10000)); // the input is still open
        QCOMPARE(process.readAllStandardOutput(), "4\n");
        process.write("1,5*2\n");
        QVERIFY(process.waitForReadyRead(10000));
        QCOMPARE(process.readAllStandardOutput(), "3\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
    }
    void absurd_lines_stay_small_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("answer");
        const int n = 10'000'000;
        const QString too_long = QStringLiteral("Hata: İşlem çok uzun.");
        QTest::newRow("per cent signs") << QByteArray(n, '%') << too_long;
        QTest::newRow("digits") << QByteArray(n, '7') << too_long;
        QTest::newRow("letters") << QByteArray(n, 'a') << too_long;
        // Leading zeros add nothing to the value, so ten million of them do not make the line too
        // long.
        QTest::newRow("zeros, then 1") << QByteArray(n, '0') + "1"
                                       << "1";
        QTest::newRow("grouped zeros") << "0" + QByteArray(".000").repeated(n / 4) << "0";
        QTest::newRow("spaces around 1")
            << QByteArray(n / 2, ' ') + "1" + QByteArray(n / 2, ' ') << "1";
    }
    void absurd_lines_stay_small() {
        QFETCH(QByteArray, line);
        QFETCH(QString, answer);
        QTemporaryDir dir;
        QFile file(dir.filePath("line"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(line + '\n');
        file.close();
        // time writes the peak resident memory in kilobytes to a file of its own, apart from what
        // the tool prints.
        const Run run =
            run_shell(QStringLiteral("/usr/bin/time -f '%M' -o \"%1/kb\" \"$EVAL\" < \"%2\"")
                          .arg(dir.path(), file.fileName()));
        QCOMPARE(run.out, answer + u'\n');
        QFile kb(dir.filePath("kb"));
        QVERIFY(kb.open(QIODevice::ReadOnly));
        const int peak_kb = kb.readAll().trimmed().toInt();
#ifndef VELKOR_SANITIZED // the sanitizers' own memory is not the tool's
        // About ten bytes for each byte of input, the program itself included.
        QVERIFY2(peak_kb < 100 * 1024, qPrintable(QString::number(peak_kb)));
#else
        Q_UNUSED(peak_kb);
#endif
    }
    // A line too long to evaluate is refused as it streams in: its bytes are not kept, and the
    // next line is answered as usual.
    void refused_lines_stream_in_bounded_memory() {
        // The first line is 300 MB of digits and proves invalid only at its last byte, so the
        // encoding must be checked to the end of a line whose length has already ruled it out.
        // That error wins over the length.
        const Run run = run_shell(
            QStringLiteral("{ head -c 300000000 /dev/zero | tr '\\0' 7; printf '\\xff\\n1+1\\n';"
                           " head -c 100000000 /dev/zero | tr '\\0' '%'; echo; } |"
                           " /usr/bin/time -f '%M' \"$EVAL\""));
        QCOMPARE(run.out, "Hata: Geçersiz UTF-8 metni.\n2\nHata: İşlem çok uzun.\n");
        const int peak_kb = run.err.trimmed().section(u'\n', -1).toInt();
#ifndef VELKOR_SANITIZED
        QVERIFY2(peak_kb < 30 * 1024, qPrintable(run.err));
#else
        Q_UNUSED(peak_kb);
#endif
    }
    // A run of zeros or blanks is counted, not kept, however long: the answers are those of the
    // whole line, places too, and the next line follows.
    void long_runs_are_counted_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("answers");
        // Builds a command that turns zero bytes from /dev/zero into the wanted character, so the
        // data itself stays out of the script.
        const auto run_of = [](const char* bytes, char byte) {
            return QStringLiteral("head -c %1 /dev/zero | tr '\\0' '%2'").arg(bytes).arg(byte);
        };
        const QString zeros = run_of("100000000", '0');
        QTest::newRow("100 000 000 zeros, then 1")
            << zeros + "; echo 1; echo 2+2" << QString() << "1\n4\n";
        // Zeros after the comma are not leading zeros; they count towards the length and the line
        // is refused.
        QTest::newRow("0, then 50 000 000 zeros")
            << "printf 0,; " + run_of("50000000", '0') + "; echo; echo 2+2" << QString()
            << "Hata: İşlem çok uzun.\n4\n";
        // The short line after it is the comparison: 2+ fails with the same text and does give its
        // place, 1:2.
        QTest::newRow("a failure after zeros has no place")
            << "printf 1*; " + zeros + "; echo /; echo 2+"
            << "--raw"
            << "error Sözdizimi hatası: işlem yarım kalmış.\n"
               "error Sözdizimi hatası: işlem yarım kalmış.\t1:2\n";
        QTest::newRow("a failure before blanks keeps its place")
            << "printf x; " + run_of("100000000", ' ') + "; echo"
            << "--raw"
            << "error Bilinmeyen ifade: x\t0:1\n";
        QTest::newRow("blanks around a sum")
            << run_of("50000000", ' ') + "; printf 2+2; " + run_of("50000000", '\t') + "; echo"
            << "--words"
            << "dört\n";
        // Unlike blanks at either end, blanks between the parts of a sum count towards the length.
        QTest::newRow("blanks inside a sum") << "printf 2+; " + run_of("50000000", ' ') + "; echo 2"
                                             << QString() << "Hata: İşlem çok uzun.\n";
    }
    void long_runs_are_counted() {
        QFETCH(QString, input);
        QFETCH(QString, option);
        QFETCH(QString, answers);
        const Run run = run_shell(
            QStringLiteral("{ %1; } | /usr/bin/time -f '%M' \"$EVAL\" %2").arg(input, option));
        QCOMPARE(run.out, answers);
        const int peak_kb = run.err.trimmed().section(u'\n', -1).toInt();
#ifndef VELKOR_SANITIZED
        // 64 MB is less than the 100 MB of zeros or blanks in the larger rows, so the run cannot
        // have been held whole.
        QVERIFY2(peak_kb <= 64 * 1024, qPrintable(run.err));
#else
        Q_UNUSED(peak_kb);
#endif
    }
    // Out of memory, the run ends with one line and exit 1, never an abort.
    void out_of_memory_is_one_line() {
#ifdef VELKOR_SANITIZED
        QSKIP("the sanitizers reserve far more address space than any limit would allow");
#endif
        // Commas are kept whole however many: the line is held and decoded.
        const Run run = run_shell(QStringLiteral(
            "ulimit -v 200000; { head -c 100000000 /dev/zero | tr '\\0' ,; echo 1; } | \"$EVAL\""));
        // About 200 MB of address space cannot take both the 100 MB line and its decoded form. An
        // abort would give 134 from the shell, 128 plus the signal number.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, "velkor_eval: bellek yetmedi.\nvelkor_eval: out of memory.\n");
        QCOMPARE(run.out, "");
    }
    void too_large_for_text() {
        const QStringList lines = run_eval("fact(170)^15\n");
        QCOMPARE(lines.first(), "Hata: Sayı 4300 basamak sınırını aşıyor; metne çevrilemez.");
    }
};

// No window is involved, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestVelkorEval)
#include "tst_velkor_eval.moc"
