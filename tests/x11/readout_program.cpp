/*
 * Launches the calculator with the readout preloaded and talks to it over its standard streams,
 * one line out and one line back. Starting ends the previous process first, so one object can
 * serve several runs in turn. Rectangles are parsed from the plain text answers.
 */
#include "readout_program.h"

#include <QDeadlineTimer>

bool ReadoutProgram::start(const QProcessEnvironment& environment, QString* error) {
    stop();
    QProcessEnvironment env = environment;
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VELKOR_READOUT));
    // The sanitized build's runtime must come first; the readout is preloaded before it.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":verify_asan_link_order=0"));
    process_.setProcessEnvironment(env);
    // Only stderr is passed on to the test's own; stdout stays readable here because the answers
    // arrive on it.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VELKOR_PROGRAM), {});
    if (!process_.waitForStarted(15000)) {
        *error = QStringLiteral("the calculator did not start");
        return false;
    }
    return true;
}

void ReadoutProgram::stop() {
    stop_process(process_);
}

QString ReadoutProgram::ask(const QString& question) {
    if (!running()) return {};
    process_.write((question + u'\n').toUtf8());
    process_.waitForBytesWritten(2000);
    QDeadlineTimer deadline(5000);
    // Output may arrive in pieces, so this waits in 100 ms slices until a whole line is in.
    while (!process_.canReadLine() && !deadline.hasExpired())
        process_.waitForReadyRead(100);
    return QString::fromUtf8(process_.readLine()).chopped(1);
}

QRect ReadoutProgram::rect_of(const QString& what) {
    return rect_from(ask(QStringLiteral("rect ") + what));
}

QRect rect_from(const QString& answer) {
    const QStringList parts = answer.split(u' ');
    // "10 20 300 40" gives 300 by 40 at (10, 20); "none" splits into one part and is rejected.
    if (parts.size() != 4) return {};
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

void stop_process(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}
