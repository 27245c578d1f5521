/*
 * Runs a headless sway in a temporary directory, attaches a virtual pointer helper and then the
 * calculator, and works all of them through child processes. start() must succeed first, because
 * it finds the socket paths that environment() hands to the clients. start_calculator() then
 * provides the window that origin(), and through it move() and click(), measure against. Pointer
 * commands share one long-lived pipe with an answer to each, while typing, tree queries and
 * screenshots each run a tool of their own.
 */
#include "wayland_session.h"

#include "../x11/tool_environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

namespace {

// Limits each startup wait on its own, in milliseconds, so a start that passes through several
// waits can take longer than 15 s.
constexpr int STARTUP_MS = 15000;
constexpr int WIDTH = 1280, HEIGHT = 1024;

// The resolution repeats WIDTH and HEIGHT, which are passed to the pointer helper: change them
// together, or pointer positions no longer match the output.
const char* const CONFIG = "output HEADLESS-1 resolution 1280x1024 position 0 0\n"
                           "xwayland disable\n"
                           "default_border none\n"
                           "default_floating_border none\n";

// Searches depth first: the node itself, then its tiled children, then the floating ones; the
// first match wins. A missing key reads as an empty array, which ends the recursion at a leaf, and
// an empty object means nothing was found.
QJsonObject find_app(const QJsonObject& node, const QString& app_id) {
    if (node.value(QStringLiteral("app_id")).toString() == app_id) return node;
    for (const char* key : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(QLatin1String(key)).toArray()) {
            const QJsonObject found = find_app(child.toObject(), app_id);
            if (!found.isEmpty()) return found;
        }
    return {};
}

QPoint top_left(const QJsonObject& rect) {
    return {rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt()};
}

} // namespace

// The clients end before the compositor, so that neither the calculator nor the pointer helper
// loses its display while still running.
WaylandSession::~WaylandSession() {
    stop_calculator();
    if (pointer_.state() != QProcess::NotRunning) pointer_.closeWriteChannel();
    stop_process(pointer_);
    stop_process(compositor_);
}

QProcessEnvironment WaylandSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY no client can end up on an X server of the surrounding desktop.
    env.remove(QStringLiteral("DISPLAY"));
    // This is a full path, which libwayland uses as it stands instead of looking the name up in
    // XDG_RUNTIME_DIR. That is what lets the clients have a different runtime directory from
    // sway's.
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    env.insert(QStringLiteral("SWAYSOCK"), ipc_socket_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), client_dir_.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return env;
}

bool WaylandSession::start(QString* error) {
    const QString dir = compositor_dir_.path();
    QFile config(dir + QStringLiteral("/config"));
    if (!config.open(QIODevice::WriteOnly) || config.write(CONFIG) < 0) {
        *error = QStringLiteral("cannot write sway's configuration");
        return false;
    }
    // Closing flushes the buffered text, so sway finds the whole configuration when it starts.
    config.close();
    // Starts empty, not from the system environment, so that a display of the surrounding desktop
    // is not copied in here.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
    // The headless backend calls its first output HEADLESS-1, the name CONFIG sets up.
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman")); // no GPU needed
    compositor_.setProcessEnvironment(tool_environment(env));
    compositor_.setWorkingDirectory(dir);
    compositor_.setStandardOutputFile(dir + QStringLiteral("/log"));
    compositor_.setStandardErrorFile(dir + QStringLiteral("/log"));
    QStringList command{QStringLiteral("sway"), QStringLiteral("-c"), config.fileName()};
    if (geteuid() == 0) {
        const passwd* user = getpwnam("nobody");
        if (!user) {
            *error = QStringLiteral("sway refuses root, and there is no user \"nobody\"");
            return false;
        }
        // QTemporaryDir opens its directory to the owner alone, so sway could not create its
        // sockets there as nobody unless the directory changed hands.
        for (const QString& path : {dir, config.fileName()})
            if (chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0) {
                *error = QStringLiteral("cannot give ") + path + QStringLiteral(" to nobody");
                return false;
            }
        // With ids of 65534 this gives "setpriv --reuid=65534 --regid=65534 --clear-groups -- sway
        // -c <config>". The "--" keeps sway's own -c from being read as an option of setpriv,
        // which then replaces itself with sway, so compositor_ still refers to the right process.
        command = QStringList{QStringLiteral("setpriv"),
                              QStringLiteral("--reuid=") + QString::number(user->pw_uid),
                              QStringLiteral("--regid=") + QString::number(user->pw_gid),
                              QStringLiteral("--clear-groups"), QStringLiteral("--")} +
                  command;
    }
    // start() takes the list by reference and so sees it after takeFirst() has removed the
    // program, whichever argument is evaluated first: "sway", "-c", path runs sway with "-c" and
    // path.
    compositor_.start(command.takeFirst(), command);
    QDeadlineTimer deadline(STARTUP_MS);
    while (!deadline.hasExpired() && compositor_.state() != QProcess::NotRunning) {
        const QDir runtime(dir);
        // Sockets are listed only under QDir::System. The "?" stands for exactly one character, so
        // wayland-1 matches and its lock file wayland-1.lock does not.
        const QStringList sockets = runtime.entryList({QStringLiteral("wayland-?")}, QDir::System);
        const QStringList ipc =
            runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        // Both sockets are needed: clients draw through the first, and swaymsg reaches sway
        // through the second.
        if (!sockets.isEmpty() && !ipc.isEmpty()) {
            socket_ = runtime.filePath(sockets.first());
            ipc_socket_ = runtime.filePath(ipc.first());
            break;
        }
        QThread::msleep(50);
    }
    if (socket_.isEmpty()) {
        QFile log(dir + QStringLiteral("/log"));
        log.open(QIODevice::ReadOnly);
        *error = QStringLiteral("sway did not start: ") +
                 QString::fromUtf8(log.readAll().right(600)).trimmed();
        return false;
    }
    pointer_.setProcessEnvironment(environment());
    pointer_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pointer_.start(QStringLiteral(VELKOR_POINTER),
                   {QString::number(WIDTH), QString::number(HEIGHT)});
    // The empty command writes nothing and takes the greeting off the pipe; left there, it would
    // be read as the answer to the first real command.
    if (!pointer_.waitForStarted(STARTUP_MS) || !pointer({})) {
        *error = QStringLiteral("the virtual pointer did not start");
        return false;
    }
    // A new device's first motion is dropped: spend it in a corner.
    pointer(QStringLiteral("move %1 %2").arg(WIDTH - 1).arg(HEIGHT - 1));
    QThread::msleep(100);
    return true;
}

bool WaylandSession::start_calculator(QString* error) {
    if (!calculator_.start(environment(), error)) return false;
    // Ready once the window has taken the size the compositor gave it: a command sent before
    // that may be overtaken by the first configure.
    QDeadlineTimer deadline(STARTUP_MS);
    while (!deadline.hasExpired()) {
        const QJsonObject shown = window().value(QStringLiteral("window_rect")).toObject();
        const QSize given(shown.value(QStringLiteral("width")).toInt(),
                          shown.value(QStringLiteral("height")).toInt());
        // The check for an empty size matters: while there is no window, both sides are 0 by 0 and
        // would count as equal.
        if (!given.isEmpty() && calculator_.rect_of(QStringLiteral("window")).size() == given)
            return true;
        QThread::msleep(50);
    }
    *error = QStringLiteral("the compositor shows no window of the calculator at its size");
    return false;
}

// Sends one command (none: reads the greeting) and waits for its "ok".
bool WaylandSession::pointer(const QString& command) {
    if (!command.isEmpty()) {
        pointer_.write((command + u'\n').toUtf8());
        pointer_.waitForBytesWritten(2000);
    }
    QDeadlineTimer deadline(5000);
    // Waits in slices, because waitForReadyRead() returns on any output, even part of a line. When
    // the 5 s run out, what is read is not "ok" and the result is false.
    while (!pointer_.canReadLine() && !deadline.hasExpired())
        pointer_.waitForReadyRead(100);
    return pointer_.readLine().trimmed() == "ok";
}

// Where Qt's point (0, 0) of the main window is on the layout.
QPoint WaylandSession::origin() {
    const QJsonObject node = window();
    // window_rect is relative to rect, so their sum is the content's corner on the layout. With
    // rect at (300, 200), window_rect at (2, 2) and Qt reporting the window at (10, 20), the
    // origin is (292, 182), and Qt's (10, 20) lands on (302, 202) as it should.
    const QPoint content = top_left(node.value(QStringLiteral("rect")).toObject()) +
                           top_left(node.value(QStringLiteral("window_rect")).toObject());
    return content - calculator_.rect_of(QStringLiteral("window")).topLeft();
}

QRect WaylandSession::rect_of(const QString& what) {
    return calculator_.rect_of(what);
}

// Asks for the origin on each call, so the point stays right after the window has moved, at the
// cost of one swaymsg run and one question to the calculator.
void WaylandSession::move(const QPoint& in_window) {
    const QPoint at = origin() + in_window;
    pointer(QStringLiteral("move %1 %2").arg(at.x()).arg(at.y()));
}

// A person's hand rests a moment between arriving and pressing; a press in the same instant
// as the motion reaches Qt before the pointer has entered.
void WaylandSession::click(const QPoint& in_window, int button) {
    move(in_window);
    QThread::msleep(60);
    pointer(QStringLiteral("click %1").arg(button));
}

void WaylandSession::drag_on_layout(const QPoint& from, const QPoint& to) {
    pointer(QStringLiteral("move %1 %2").arg(from.x()).arg(from.y()));
    QThread::msleep(60);
    pointer(QStringLiteral("press 1"));
    for (int step = 1; step <= 8; ++step) {
        // From (100, 100) to (180, 140) the first step is (110, 105), and the eighth is exactly
        // `to`.
        const QPoint at = from + (to - from) * step / 8;
        QThread::msleep(20);
        pointer(QStringLiteral("move %1 %2").arg(at.x()).arg(at.y()));
    }
    QThread::msleep(60);
    pointer(QStringLiteral("release 1"));
}

std::unique_ptr<WaylandSession::Typing> WaylandSession::start_wtype(const QStringList& arguments) {
    auto typing = std::make_unique<Typing>();
    typing->process.setProcessEnvironment(tool_environment(environment()));
    typing->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // wtype works through its arguments in order, so the pause has to stand before the caller's
    // keys.
    typing->process.start(QStringLiteral("wtype"),
                          QStringList{QStringLiteral("-s"), QStringLiteral("200")} + arguments);
    return typing;
}

// The 30 s cover the whole step, pauses included. On a timeout the Typing object stops the process
// as it goes out of scope.
bool WaylandSession::wtype(const QStringList& arguments) {
    const std::unique_ptr<Typing> typing = start_wtype(arguments);
    return typing->process.waitForFinished(30000) && typing->process.exitCode() == 0;
}

bool WaylandSession::swaymsg(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(tool_environment(environment()));
    tool.start(QStringLiteral("swaymsg"), arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

// Output that is not JSON parses to an empty object, so it gives {} just as a missing window does.
QJsonObject WaylandSession::window() {
    QProcess tool;
    tool.setProcessEnvironment(tool_environment(environment()));
    tool.start(QStringLiteral("swaymsg"),
               {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!tool.waitForFinished(10000)) return {};
    return find_app(QJsonDocument::fromJson(tool.readAllStandardOutput()).object(),
                    QStringLiteral("velkor_calculator"));
}

// The "-" makes grim write the PNG to standard output. A timeout or undecodable data gives a null
// image.
QImage WaylandSession::screenshot() {
    QProcess tool;
    tool.setProcessEnvironment(tool_environment(environment()));
    tool.start(QStringLiteral("grim"), {QStringLiteral("-")});
    if (!tool.waitForFinished(10000)) return {};
    return QImage::fromData(tool.readAllStandardOutput(), "PNG");
}
