/*
 * Tells of display failures in the program's own words by taking over Qt's message handler.
 * hold_while_starting() records what was asked for and installs a handler that keeps ordinary
 * messages and ends the program on a fatal one; report_while_running() swaps in a second handler,
 * which watches for a broken connection, and replays what was kept. The two calls must come in
 * that order, around the making of the application object, and both handlers read the one Starting
 * record.
 */
#include "display_messages.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace velkor::display_messages {
namespace {

const char* const PROGRAM = "velkor_calculator: ";

// Qt reads its options with one dash or two: "-platform", "--platform".
bool is_option(const char* argument, const char* name) {
    // The whole name must match, so "-platform=xcb" is not the option "platform". An empty
    // argument ends here too.
    if (argument[0] != '-') return false;
    const char* rest = argument[1] == '-' ? argument + 2 : argument + 1;
    return std::strcmp(rest, name) == 0;
}

// The value of the last "-name value" in the arguments, if any.
std::optional<QString> option_value(int argc, char* argv[], const char* name) {
    std::optional<QString> value;
    // The bound keeps a value in reach, so a name that ends the command line is ignored; ++i steps
    // over the value, so it is not read as a name itself. "-platform xcb -platform wayland" gives
    // "wayland".
    for (int i = 1; i + 1 < argc; ++i)
        if (is_option(argv[i], name)) value = QString::fromLocal8Bit(argv[++i]);
    return value;
}

// The display the platform would use; its variable, empty, when none is set ("DISPLAY=").
QString display_name(const QStringList& requested, const std::optional<QString>& x_display) {
    // The first platform asked for decides, and a name that begins with "wayland" counts, such as
    // "wayland-egl". With none asked for, a non-empty WAYLAND_DISPLAY decides.
    const bool wayland = !requested.isEmpty() ? requested.front().startsWith(u"wayland")
                                              : !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!wayland && x_display) return *x_display; // the xcb plugin's own -display
    const char* variable = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QString::fromLatin1(variable) + u'=' : value;
}

void write_lines(const QString& lines) {
    std::fputs(lines.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// Qt's messages while the application object is being made, and how the platform was asked.
struct Starting {
    QStringList held;
    QStringList requested;
    std::optional<QString> x_display;
    QtMessageHandler usual = nullptr;
};
// A Qt message handler takes no user data, so the handlers reach their state through this one
// object, made on first use.
Starting& starting() {
    static Starting state;
    return state;
}

void while_starting(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        starting().held.append(message);
        return;
    }
    // Messages held so far are dropped on this path; just these lines are printed.
    const Starting& state = starting();
    write_lines(not_started(state.requested, available_platforms(),
                            display_name(state.requested, state.x_display)));
    // Returning would let Qt abort the program after a fatal message; _Exit gives status 1 and
    // runs no destructors on a half-made application.
    std::_Exit(1);
}

void while_running(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString lost =
        lost_display(message, display_name(starting().requested, starting().x_display));
    // An empty text means an ordinary message, which goes on unchanged to the handler that was
    // there before. `usual` is null until hold_while_starting() has run.
    if (lost.isEmpty()) return starting().usual(type, context, message);
    // Qt, or Xlib after a word of its own, ends the program with status 1 next: end it here,
    // with our lines only. Nothing is kept between runs, so nothing is lost. On Wayland the
    // event thread and the GUI thread both see the break: the second waits in call_once for
    // the first, which never returns.
    static std::once_flag told;
    std::call_once(told, [&] {
        write_lines(lost);
        std::_Exit(1);
    });
}

QStringList plugin_folders() {
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/platforms")};
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folders.append(path + QStringLiteral("/platforms"));
    // This variable names the platforms folder itself, so nothing is appended, unlike above, where
    // QT_PLUGIN_PATH=/a:/b gives /a/platforms and /b/platforms.
    const QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platforms.isEmpty()) folders.append(platforms);
    return folders;
}

} // namespace

bool has_display(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (is_option(argv[i], "platform")) return true;  // Qt's own choice of one
    if (option_value(argc, argv, "display")) return true; // an X display named to Qt
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString no_display() {
    return QStringLiteral(
        "velkor_calculator: grafik ekran bulunamadı (DISPLAY ya da WAYLAND_DISPLAY yok); bir "
        "masaüstü oturumunda çalıştırın, testler için QT_QPA_PLATFORM=offscreen kullanın.\n"
        "velkor_calculator: no graphical display found (no DISPLAY or WAYLAND_DISPLAY); run it "
        "in a desktop session, or with QT_QPA_PLATFORM=offscreen for tests.\n");
}

QStringList requested_platforms(int argc, char* argv[]) {
    // The command line wins over the environment. "xcb:a=1; wayland" becomes "xcb" and "wayland".
    const QString list =
        option_value(argc, argv, "platform").value_or(qEnvironmentVariable("QT_QPA_PLATFORM"));
    QStringList names;
    // "name:option=value;other": the options are the plugin's, the name is what Qt looks for.
    for (const QString& entry : list.split(u';', Qt::SkipEmptyParts))
        names.append(entry.section(u':', 0, 0).trimmed());
    names.removeAll(QString());
    return names;
}

QStringList available_platforms() {
    QStringList keys;
    for (const QString& folder : plugin_folders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            // metaData() reads the description embedded in the file without loading the plugin. A
            // file that is no Qt plugin yields an empty object, which the IID test skips.
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
            if (!meta.value(QStringLiteral("IID")).toString().contains(u"QPlatformIntegration"))
                continue;
            const QJsonArray names = meta.value(QStringLiteral("MetaData"))
                                         .toObject()
                                         .value(QStringLiteral("Keys"))
                                         .toArray();
            for (const auto& name : names)
                keys.append(name.toString());
        }
    }
    keys.removeDuplicates();
    keys.sort(Qt::CaseInsensitive);
    return keys;
}

QString not_started(const QStringList& requested, const QStringList& available,
                    const QString& display) {
    QStringList unknown;
    for (const QString& name : requested)
        if (!available.contains(name, Qt::CaseInsensitive)) unknown.append(u'"' + name + u'"');
    // The platform is named as the cause when none of those asked for exists. For "foo;xcb" with
    // xcb installed, one of two is unknown, so the text names the display instead, as it does when
    // nothing was asked for.
    if (!requested.isEmpty() && unknown.size() == requested.size()) {
        const QString names = unknown.join(QStringLiteral(", "));
        const QString have =
            available.isEmpty() ? QStringLiteral("—") : available.join(QStringLiteral(", "));
        // arg() with two arguments fills %1 and %2 in one pass, so a "%2" inside a requested name
        // stays as typed. Each arg() belongs to its own literal, so both languages need theirs.
        return PROGRAM +
               QStringLiteral("%1 adlı grafik platformu yok; bu kurulumdakiler: %2. "
                              "QT_QPA_PLATFORM'u (ya da -platform'u) bunlardan birine ayarlayın "
                              "veya kaldırın.\n")
                   .arg(names, have) +
               PROGRAM +
               QStringLiteral("there is no graphical platform %1; this installation has: %2. Set "
                              "QT_QPA_PLATFORM (or -platform) to one of them, or leave it out.\n")
                   .arg(names, have);
    }
    return PROGRAM +
           QStringLiteral("grafik ekran açılamadı (%1); ekranın çalıştığını ve bu oturuma açık "
                          "olduğunu denetleyin.\n")
               .arg(display) +
           PROGRAM +
           QStringLiteral("the graphical display (%1) could not be opened; check that it runs and "
                          "is open to this session.\n")
               .arg(display);
}

// Matches the start of the message, so what follows these words does not matter. while_running()
// takes an empty result as the sign to pass the message on.
QString lost_display(QStringView qt_message, const QString& display) {
    // Qt's xcb and Wayland plugins say this, then end the program with status 1.
    if (!qt_message.startsWith(u"The X11 connection broke") &&
        !qt_message.startsWith(u"The Wayland connection broke") &&
        !qt_message.startsWith(u"The Wayland connection experienced a fatal error"))
        return {};
    return PROGRAM +
           QStringLiteral("grafik ekranla bağlantı koptu (%1); ekran sunucusu kapanmış olabilir. "
                          "Program kapanıyor.\n")
               .arg(display) +
           PROGRAM +
           QStringLiteral("the connection to the graphical display (%1) was lost; its server may "
                          "have stopped. The program is closing.\n")
               .arg(display);
}

// Call it before the application object is made, since Qt removes the options it knows from argv.
// The record is filled before the handler goes in, because the handler reads it.
void hold_while_starting(int argc, char* argv[]) {
    starting().requested = requested_platforms(argc, argv);
    starting().x_display = option_value(argc, argv, "display");
    starting().usual = qInstallMessageHandler(while_starting);
}

void report_while_running() {
    // The new handler goes in first: the old one would put the replayed messages back on the held
    // list. They come out as warnings, whatever their type was, and "%s" keeps a percent sign in
    // one from being read as a format.
    qInstallMessageHandler(while_running);
    for (const QString& message : std::exchange(starting().held, {}))
        qWarning("%s", qPrintable(message));
}

} // namespace velkor::display_messages
