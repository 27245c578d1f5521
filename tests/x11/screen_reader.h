#pragma once

#include <QJsonValue>
#include <QList>
#include <QProcess>
#include <QStringList>

// What a screen reader learns of the program over AT-SPI: a real client of the bus
// (atspi_client.py, on Debian's pyatspi) on the other end of a pipe. Run inside a private
// D-Bus session: the client's first request starts the accessibility bus.
class ScreenReader {
public:
    struct Object {
        QString role, name, description;
        bool focusable = false;
        QStringList labels; // the names of the labels it is labelled by
        QString text;       // a text field's content
        bool selected = false;
    };
    struct Event {
        QString type, role, name, carried; // carried: the event's own text, if any
    };

    ScreenReader() = default;
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;
    ~ScreenReader();

    bool start(QString* error);
    // Waits until the program's objects are on the bus.
    bool wait_for_program();
    QList<Object> tree();
    // The focused object; an empty one (no role) when nothing has the focus.
    Object focused();
    // What arrived since the last call.
    QList<Event> events();
    // From now on every key goes to the client first, as to a screen reader, which takes `ms`
    // over each.
    bool slow_keys(int ms);

private:
    QJsonValue ask(const QString& command);

    QProcess client_;
};
