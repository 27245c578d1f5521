/*
 * Splits one QtTest program's cases among several processes through the environment. With
 * VELKOR_SHARD unset or empty, QtTest gets the command line untouched. Otherwise the program runs
 * itself with -datatags to list its cases, and this process passes only its own share to QtTest as
 * arguments. A malformed shard or an empty list ends with exit code 2 before a case runs.
 */
#include "test_shards.h"

#include <QProcess>
#include <QRegularExpression>
#include <cstdio>

namespace {

// The cases as QtTest names them on its command line ("function" or "function:row"), in order.
QStringList all_cases(const char* program, const QString& test_class) {
    QProcess self;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the variable still set, the child would take the shard path too and start another child
    // instead of listing.
    env.remove(QStringLiteral("VELKOR_SHARD"));
    self.setProcessEnvironment(env);
    self.start(QString::fromLocal8Bit(program), {QStringLiteral("-datatags")});
    if (!self.waitForFinished(30000) || self.exitCode() != 0) return {};
    QStringList cases;
    const QString prefix = test_class + u' ';
    for (const QString& line : QString::fromUtf8(self.readAllStandardOutput()).split(u'\n')) {
        if (!line.startsWith(prefix)) continue;
        const QString rest = line.mid(prefix.size());
        const qsizetype space = rest.indexOf(u' ');
        // Only the first space becomes a colon, since row names hold spaces: "typing_after_a_click
        // key:C ctrl+v" gives "typing_after_a_click:key:C ctrl+v".
        cases.append(space < 0 ? rest : rest.left(space) + u':' + rest.mid(space + 1));
    }
    return cases;
}

} // namespace

int run_test_shard(QObject& tests, int argc, char* argv[]) {
    const QString shard = qEnvironmentVariable("VELKOR_SHARD");
    if (shard.isEmpty()) return QTest::qExec(&tests, argc, argv);
    const auto match = QRegularExpression(QStringLiteral("^(\\d+)/(\\d+)$")).match(shard);
    const int index = match.captured(1).toInt();
    const int count = match.captured(2).toInt();
    if (!match.hasMatch() || index < 1 || index > count) {
        std::fprintf(stderr, "VELKOR_SHARD=%s: expected i/n with 1 <= i <= n\n", qPrintable(shard));
        return 2;
    }
    const QStringList cases =
        all_cases(argv[0], QString::fromLatin1(tests.metaObject()->className()));
    if (cases.isEmpty()) {
        std::fprintf(stderr, "%s -datatags listed no cases\n", argv[0]);
        return 2;
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // For 2/3 and seven cases this takes indices 1 and 4.
    for (qsizetype i = index - 1; i < cases.size(); i += count)
        arguments.append(cases[i]);
    return QTest::qExec(&tests, arguments);
}
