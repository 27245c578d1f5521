/*
 * Runs a program on a private Xvfb display and plays the user in front of it. Control goes in
 * layers: start() brings up the server and then openbox, start_calculator() launches the program
 * on them, and the input, clipboard and screenshot methods act on the running display. They share
 * display_, which start() fills from the server's output, so start() must succeed before the
 * others are of use. Input and clipboard work run as short child processes that get the display
 * through environment(), while screenshots and the window manager check open their own xcb
 * connection.
 */
#include "x11_session.h"

#include "tool_environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <xcb/xcb.h>

#include <memory>

namespace {

// Each wait builds its own deadline from this, so a whole startup can take longer than one such
// span before it gives up.
constexpr int STARTUP_MS = 15000;

// xcb_connect reports failure through an error state in the object it returns, which still has to
// be disconnected. Check ok() before root(): a failed connection has no setup data to read.
struct XcbConnection {
    explicit XcbConnection(const QString& display)
        : connection(xcb_connect(display.toLatin1().constData(), nullptr)) {}
    ~XcbConnection() { xcb_disconnect(connection); }
    bool ok() const { return connection && !xcb_connection_has_error(connection); }
    xcb_window_t root() const {
        return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    xcb_connection_t* connection;
};

} // namespace

// Clients stop before the server, the reverse of the start order, so none of them loses its
// display while still running.
X11Session::~X11Session() {
    stop_calculator();
    stop_process(window_manager_);
    stop_process(server_);
}

// The inherited desktop session is masked: with WAYLAND_DISPLAY gone and the platform fixed to
// xcb, a Qt program opens its window on display_, and the temporary runtime directory keeps it
// from the user's own session sockets.
QProcessEnvironment X11Session::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_dir_.path());
    return env;
}

bool X11Session::start(QString* error) {
    // -displayfd: the server picks a free display and writes its number to our pipe.
    server_.setProcessEnvironment(tool_environment(QProcessEnvironment::systemEnvironment()));
    server_.setProgram(QStringLiteral("Xvfb"));
    // Descriptor 1 is standard output, which QProcess pipes to us. If the server writes "7" and a
    // line feed, display_ becomes ":7".
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                          QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start();
    QDeadlineTimer deadline(STARTUP_MS);
    while (!server_.canReadLine() && !deadline.hasExpired() && server_.waitForReadyRead(500)) {
    }
    const QByteArray number = server_.readLine().trimmed();
    if (number.isEmpty()) {
        *error = QStringLiteral("Xvfb did not start");
        return false;
    }
    display_ = u':' + QString::fromLatin1(number);

    // environment() is usable only from here on, because display_ has just been set.
    window_manager_.setProcessEnvironment(tool_environment(environment()));
    window_manager_.setStandardOutputFile(QProcess::nullDevice());
    window_manager_.setStandardErrorFile(QProcess::nullDevice());
    window_manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // waitForStarted only tells that the process was launched; the second check waits until
    // openbox has taken charge of the display.
    if (!window_manager_.waitForStarted(STARTUP_MS) || !wait_for_window_manager()) {
        *error = QStringLiteral("openbox did not start on ") + display_;
        return false;
    }
    return true;
}

// A window manager announces itself on the root window.
bool X11Session::wait_for_window_manager() const {
    XcbConnection x(display_);
    if (!x.ok()) return false;
    const QByteArray name = "_NET_SUPPORTING_WM_CHECK";
    // The 0 lets the server create the atom if openbox has not named it yet, so the polling below
    // has a valid atom from the start. xcb allocates replies with malloc, hence free.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(
            x.connection, xcb_intern_atom(x.connection, 0, name.size(), name.constData()), nullptr),
        &free);
    if (!atom) return false;
    QDeadlineTimer deadline(STARTUP_MS);
    while (!deadline.hasExpired()) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(
                x.connection,
                xcb_get_property(x.connection, 0, x.root(), atom->atom, XCB_ATOM_WINDOW, 0, 1),
                nullptr),
            &free);
        // A missing property still brings a valid reply, only with length zero, so a non-null
        // reply alone proves nothing.
        if (reply && xcb_get_property_value_length(reply.get()) > 0) return true;
        QThread::msleep(50);
    }
    return false;
}

bool X11Session::start_calculator(QString* error, const QProcessEnvironment& extra) {
    if (!calculator_.start(with_settings(environment(), extra), error)) return false;
    QDeadlineTimer deadline(STARTUP_MS);
    while (!deadline.hasExpired()) {
        // Key presses go to the focused window, so returning before the calculator is active could
        // lose the first ones.
        if (ask(QStringLiteral("active")).startsWith(u"velkor::VelkorCalculator")) return true;
        QThread::msleep(20);
    }
    *error = QStringLiteral("the calculator's window did not become active");
    return false;
}

bool X11Session::xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(tool_environment(environment()));
    tool.start(QStringLiteral("xdotool"), arguments);
    // False covers a tool that cannot start, runs past ten seconds or exits with an error. True
    // means xdotool is done, not that the program has handled the input.
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

void X11Session::keys(const QStringList& names) {
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} +
            names);
}

// xdotool types a character outside the keymap by remapping a spare key first; typed fast, the
// program reads the key before the new mapping and drops it. Those go one at a time, slowly.
void X11Session::type(const QString& text) {
    qsizetype begin = 0;
    while (begin < text.size()) {
        const bool ascii = text[begin].unicode() < 0x80;
        qsizetype end = begin;
        // Takes the longest run of one kind: "2×3" becomes three calls, "2", "×" and "3". Both
        // halves of a surrogate pair are above 0x80, so a pair is never split.
        while (end < text.size() && (text[end].unicode() < 0x80) == ascii)
            ++end;
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"),
                 ascii ? QStringLiteral("40") : QStringLiteral("300"),
                 text.mid(begin, end - begin)});
        // Lets the program read the last remapped key before the next call can change the keymap
        // again.
        if (!ascii) QThread::msleep(300);
        begin = end;
    }
}

void X11Session::move_mouse(const QPoint& at) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

// One request: the server moves the pointer before it presses (no --sync: under a popup's
// grab the pointer's motion is not reported to xdotool, which would then wait).
void X11Session::click(const QPoint& at, int button) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QString::number(button)});
}

void X11Session::double_click(const QPoint& at) {
    // Both presses come from one xdotool run, 80 ms apart, so process startup cannot stretch the
    // gap beyond a double click.
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

QString X11Session::clipboard(const QString& selection) {
    QProcess xclip;
    xclip.setProcessEnvironment(tool_environment(environment()));
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), selection, QStringLiteral("-o")});
    xclip.waitForFinished(5000);
    // An empty result can mean empty text, a selection without an owner or a failed xclip.
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

void X11Session::offer_clipboard(const QString& text, const QString& selection) {
    QProcess xclip;
    xclip.setProcessEnvironment(tool_environment(environment()));
    // xclip stays behind to serve the selection and ends with the server.
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), selection, QStringLiteral("-i")});
    xclip.write(text.toUtf8());
    // xclip reads its input to the end, so it takes the selection only after this close.
    xclip.closeWriteChannel();
    xclip.waitForFinished(5000);
    // Served once another client reads it back: on a loaded machine the owner may come late.
    QDeadlineTimer deadline(5000);
    // Running out of time is not reported; callers that depend on the text must check it
    // themselves.
    while (clipboard(selection) != text && !deadline.hasExpired())
        QThread::msleep(20);
}

QImage X11Session::screenshot() const {
    XcbConnection x(display_);
    if (!x.ok()) return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x.connection)).data;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> reply(
        xcb_get_image_reply(x.connection,
                            xcb_get_image(x.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0,
                                          0, screen->width_in_pixels, screen->height_in_pixels,
                                          ~0u),
                            nullptr),
        &free);
    // The conversion below holds only for depth 24, the depth start() asks of Xvfb; a failure
    // gives a null image.
    if (!reply || reply->depth != 24) return {};
    // 24-bit Z pixmaps on Xvfb are 32 bits a pixel, BGRX in memory: Qt's RGB32.
    const QImage view(xcb_get_image_data(reply.get()), screen->width_in_pixels,
                      screen->height_in_pixels, QImage::Format_RGB32);
    // view only borrows the reply's memory, which is freed on return, so the pixels must be copied
    // out.
    return view.copy();
}
