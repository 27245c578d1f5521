#pragma once

#include <QProcess>
#include <QRect>

// The real calculator with the test readout preloaded: questions on its standard input, one
// line back for each (what the window holds: the field, the focus, popups, rectangles).
class ReadoutProgram {
public:
    ReadoutProgram() = default;
    ReadoutProgram(const ReadoutProgram&) = delete;
    ReadoutProgram& operator=(const ReadoutProgram&) = delete;
    ~ReadoutProgram() { stop(); }

    bool start(const QProcessEnvironment& environment, QString* error);
    void stop();
    bool running() const { return process_.state() == QProcess::Running; }
    // One question, one line back ("" when the program does not answer).
    QString ask(const QString& question);
    QRect rect_of(const QString& what);

private:
    QProcess process_;
};

// A rectangle as the readout answers it, "x y width height"; invalid for anything else.
QRect rect_from(const QString& answer);

// Ends a helper process: politely, then for good.
void stop_process(QProcess& process);
