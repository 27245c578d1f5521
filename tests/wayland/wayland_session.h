#pragma once

#include "../x11/readout_program.h"

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A private Wayland compositor (sway, headless) with the real calculator on it as a native
// Wayland client, and the person in front of it: keys through wtype, the pointer through a
// virtual pointer of our own (velkor_pointer), the screen through grim. sway refuses to run as
// root: then it runs as the unprivileged user "nobody", and its clients connect as root.
class WaylandSession {
public:
    WaylandSession() = default;
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;
    ~WaylandSession();

    // false with `error` set when the compositor cannot start.
    bool start(QString* error);
    // The calculator, started afresh; waits until the compositor shows its window.
    bool start_calculator(QString* error);
    void stop_calculator() { calculator_.stop(); }
    QString ask(const QString& question) { return calculator_.ask(question); }
    QRect rect_of(const QString& what);

    // One wtype call for a whole step: a keyboard exists, and the window is active, only while
    // it runs. Waits 200 ms first, or the first key is lost.
    bool wtype(const QStringList& arguments);
    // The same, left running: the keyboard stays while the caller works the pointer, until
    // the returned process ends or is dropped.
    struct Typing {
        QProcess process;
        ~Typing() { stop_process(process); }
    };
    std::unique_ptr<Typing> start_wtype(const QStringList& arguments);
    // The pointer, at a point of the window (Qt's coordinates) or of the layout.
    void move(const QPoint& in_window);
    void click(const QPoint& in_window, int button = 1);
    void click(const QString& what, int button = 1) { click(rect_of(what).center(), button); }
    // A left-button drag between points of the layout, for what Qt's widgets do not cover
    // (a title bar Qt draws).
    void drag_on_layout(const QPoint& from, const QPoint& to);

    // sway's view of the calculator's window (app_id, rect, floating...), {} when none.
    QJsonObject window();
    bool swaymsg(const QStringList& arguments);
    QImage screenshot();

    // Where Qt's point (0, 0) of the main window is on the layout.
    QPoint origin();

private:
    QProcessEnvironment environment() const;
    bool pointer(const QString& command);

    QProcess compositor_;
    QProcess pointer_;
    ReadoutProgram calculator_;
    QTemporaryDir compositor_dir_; // sway's runtime directory and configuration
    QTemporaryDir client_dir_;     // the clients' runtime directory
    QString socket_, ipc_socket_;
};
