#pragma once

#include "readout_program.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

// A private X server with a window manager, the real calculator on it, and the person in front
// of it: key presses and clicks go through the server (xdotool), what the window shows is read
// back through the test readout preloaded into the program, or from the screen.
class X11Session {
public:
    X11Session() = default;
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;
    ~X11Session();

    // Starts Xvfb on a free display and openbox on it; false with `error` set on failure.
    bool start(QString* error);
    QString display() const { return display_; }

    // The calculator, started afresh; waits until its window is active.
    bool start_calculator(QString* error, const QProcessEnvironment& extra = {});
    void stop_calculator() { calculator_.stop(); }
    QString ask(const QString& question) { return calculator_.ask(question); }
    QRect rect_of(const QString& what) { return calculator_.rect_of(what); }

    // xdotool, as a person at the keyboard and the mouse.
    void keys(const QStringList& names);
    void type(const QString& text);
    void click(const QPoint& global_position, int button = 1);
    void click(const QString& what) { click(rect_of(what).center()); }
    void double_click(const QPoint& global_position);
    void move_mouse(const QPoint& global_position);
    bool xdotool(const QStringList& arguments);
    // Puts `text` on the clipboard (or the "primary" selection the middle button pastes) from
    // another client, as another program would.
    void offer_clipboard(const QString& text,
                         const QString& selection = QStringLiteral("clipboard"));
    // What another client reads from the clipboard.
    QString clipboard(const QString& selection = QStringLiteral("clipboard"));

    // The screen as it is now.
    QImage screenshot() const;

private:
    QProcessEnvironment environment() const;
    bool wait_for_window_manager() const;

    QProcess server_;
    QProcess window_manager_;
    ReadoutProgram calculator_;
    QString display_;
    QTemporaryDir runtime_dir_;
};
