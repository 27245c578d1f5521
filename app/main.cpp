#include "main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "velkor_calculator.h"

namespace velkor {

QString resource_path(const QString& relative_path) {
    // Beside the program (the build tree), or installed: <prefix>/bin/../share/velkor_calculator.
    // Nowhere else: a folder named at build time may be gone, or writable by someone else.
    const QDir app_dir(QCoreApplication::applicationDirPath());
    const QString base = QFileInfo::exists(app_dir.filePath(QStringLiteral("assets")))
                             ? app_dir.path()
                             : app_dir.filePath(QStringLiteral("../" VELKOR_DATA_DIR));
    return QDir::cleanPath(QDir(base).filePath(relative_path));
}

namespace {

// Without any display Qt would print its own English text and abort with a core dump.
bool has_display(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return true; // Qt's own choice of one
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Qt's messages while the application object is being made: written out once it is made.
QStringList& held_messages() {
    static QStringList held;
    return held;
}

// A display that is named but cannot be opened makes Qt's platform plugin stop the program with
// its own English messages and an abort. While the application object is being made, that end
// becomes the same pair of lines as for no display, and exit status 1.
void display_not_opened(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        held_messages().append(message);
        return;
    }
    const QByteArray display =
        qgetenv("WAYLAND_DISPLAY").isEmpty() ? qgetenv("DISPLAY") : qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "velkor_calculator: grafik ekran açılamadı (%s); ekranın çalıştığını ve bu "
                 "oturuma açık olduğunu denetleyin.\n"
                 "velkor_calculator: the graphical display (%s) could not be opened; check that "
                 "it runs and is open to this session.\n",
                 display.constData(), display.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!has_display(argc, argv)) {
        std::fputs("velkor_calculator: grafik ekran bulunamadı (DISPLAY ya da WAYLAND_DISPLAY "
                   "yok); bir masaüstü oturumunda çalıştırın, testler için "
                   "QT_QPA_PLATFORM=offscreen kullanın.\n"
                   "velkor_calculator: no graphical display found (no DISPLAY or "
                   "WAYLAND_DISPLAY); run it in a desktop session, or with "
                   "QT_QPA_PLATFORM=offscreen for tests.\n",
                   stderr);
        return 1;
    }
    const QtMessageHandler usual = qInstallMessageHandler(display_not_opened);
    QApplication app(argc, argv);
    qInstallMessageHandler(usual);
    for (const QString& message : std::exchange(held_messages(), {}))
        qWarning("%s", qPrintable(message));
    QApplication::setApplicationName(APP_NAME);
    QGuiApplication::setDesktopFileName(QStringLiteral("velkor_calculator"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    VelkorCalculator window;
    window.show();
    return app.exec();
}

} // namespace velkor
