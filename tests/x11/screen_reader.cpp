/*
 * Drives a Python helper that reads the accessibility bus: each request is one line of text, each
 * reply one line of JSON, turned here into objects and events. All requests share the one pipe and
 * block until answered or timed out, so they run strictly one after another. The helper must be
 * started first, and the program's tree waited for before it is read.
 */
#include "screen_reader.h"

#include "tool_environment.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

// The row is positional: role, name, description, focusable, labels, text, selected. A short row
// is accepted: missing strings and labels read as empty, missing flags as false.
ScreenReader::Object object_of(const QJsonArray& row) {
    ScreenReader::Object object{row[0].toString(),
                                row[1].toString(),
                                row[2].toString(),
                                row.size() > 3 && row[3].toBool(),
                                {},
                                {}};
    for (const QJsonValue& label : row[4].toArray())
        object.labels.append(label.toString());
    object.text = row[5].toString();
    object.selected = row.size() > 6 && row[6].toBool();
    return object;
}

} // namespace

ScreenReader::~ScreenReader() {
    if (client_.state() == QProcess::NotRunning) return;
    // Closing the pipe gives the client end of input, and 3 s to exit by itself before it is
    // killed.
    client_.closeWriteChannel();
    if (!client_.waitForFinished(3000)) {
        client_.kill();
        client_.waitForFinished(3000);
    }
}

bool ScreenReader::start(QString* error) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        *error = QStringLiteral("no D-Bus session: run the test under dbus-run-session");
        return false;
    }
    client_.setProcessEnvironment(tool_environment(QProcessEnvironment::systemEnvironment()));
    client_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VELKOR_ATSPI_CLIENT)});
    // The first answer comes once the client has reached the registry.
    if (!client_.waitForStarted(10000) || !ask(QStringLiteral("events")).isArray()) {
        *error = QStringLiteral("the AT-SPI client did not start (python3-pyatspi, at-spi2-core)");
        return false;
    }
    return true;
}

QJsonValue ScreenReader::ask(const QString& command) {
    if (client_.state() != QProcess::Running) return {};
    client_.write((command + u'\n').toUtf8());
    client_.waitForBytesWritten(2000);
    QDeadlineTimer deadline(15000);
    while (!client_.canReadLine() && !deadline.hasExpired())
        client_.waitForReadyRead(100);
    // A timeout reads an empty line, which parses to a null document and ends up as an empty
    // object. Callers can therefore tell failure by isArray(), while toArray() on it simply yields
    // no rows.
    const QJsonDocument reply = QJsonDocument::fromJson(client_.readLine());
    return reply.isArray() ? QJsonValue(reply.array()) : QJsonValue(reply.object());
}

bool ScreenReader::wait_for_program() {
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        // A failed request also gives an empty tree, so it is retried like a program not yet on
        // the bus.
        if (!tree().isEmpty()) return true;
        QThread::msleep(100);
    }
    return false;
}

QList<ScreenReader::Object> ScreenReader::tree() {
    QList<Object> objects;
    for (const QJsonValue& row : ask(QStringLiteral("tree")).toArray())
        objects.append(object_of(row.toArray()));
    return objects;
}

ScreenReader::Object ScreenReader::focused() {
    const QJsonValue reply = ask(QStringLiteral("focused"));
    if (!reply.isArray()) return {};
    return object_of(reply.toArray());
}

QList<ScreenReader::Event> ScreenReader::events() {
    QList<Event> events;
    for (const QJsonValue& value : ask(QStringLiteral("events")).toArray()) {
        const QJsonArray row = value.toArray();
        // Columns are type, role, name and carried text, in the order of Event's members.
        events.append({row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()});
    }
    return events;
}

bool ScreenReader::slow_keys(int ms) {
    // With no reply the array is empty, at(0) is undefined and the result is false.
    return ask(QStringLiteral("slow_keys ") + QString::number(ms)).toArray().at(0).toBool();
}
