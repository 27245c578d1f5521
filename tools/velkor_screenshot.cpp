// Renders the main window offscreen to a PNG, as a user would see it:
//   velkor_screenshot out.png [expression] [--calculate] [--tooltip] [--history-menu]
// --tooltip shows the small line's tooltip, --history-menu the menu of the first history row;
// both are drawn into the picture where they open.
#include "history_row.h"
#include "identity.h"
#include "velkor_calculator.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryFile>
#include <QTest>
#include <QToolTip>
#include <cstdio>
#include <optional>

namespace {

// Top-level popups are windows of their own: paint them over the window's picture.
void draw_popup(QPixmap& picture, const QWidget& window, QWidget* popup) {
    if (!popup || !popup->isVisible()) return;
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
}

QWidget* visible_tooltip() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->inherits("QTipLabel")) return widget;
    return nullptr;
}

const QStringList OPTIONS = {QStringLiteral("--calculate"), QStringLiteral("--tooltip"),
                             QStringLiteral("--history-menu")};

constexpr const char* USAGE = "kullanım: velkor_screenshot çıktı.png [ifade] [--calculate] "
                              "[--tooltip] [--history-menu]\n"
                              "         velkor_screenshot --help\n";

int usage(const char* problem, const QString& argument) {
    if (problem) std::fprintf(stderr, "velkor_screenshot: %s: %s\n", problem, qPrintable(argument));
    std::fputs(USAGE, stderr);
    return 2;
}

// The expression to type ("" for none), or nothing after a usage error: an unknown option, an
// option where the picture's path belongs, or an expression that is not the first argument
// after it. --help has printed the usage when it asks for none.
std::optional<QString> parse_arguments(const QStringList& args, bool& help) {
    if (args.size() < 2) return usage(nullptr, {}), std::nullopt;
    if (args[1] == u"--help") {
        std::fputs(USAGE, stdout);
        help = true;
        return std::nullopt;
    }
    // A path is never taken for an option: "--help.png" has to be written "./--help.png".
    if (args[1].startsWith(QStringLiteral("--")))
        return usage(OPTIONS.contains(args[1]) ? "önce çıktı dosyası gelmeli"
                                               : "bilinmeyen seçenek",
                     args[1]),
               std::nullopt;
    QString expression;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (OPTIONS.contains(args[i])) continue;
        if (args[i].startsWith(QStringLiteral("--")))
            return usage("bilinmeyen seçenek", args[i]), std::nullopt;
        if (i != 2) return usage("ifade seçeneklerden önce gelmeli", args[i]), std::nullopt;
        expression = args[i];
    }
    return expression;
}

} // namespace

int main(int argc, char* argv[]) {
    // Offscreen, a screen larger than the window, so that menus open where they would.
    QTemporaryFile screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screens.open()) {
        screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920,
                         "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(velkor::APP_NAME);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList args = QApplication::arguments();
    bool help = false;
    const std::optional<QString> expression = parse_arguments(args, help);
    if (!expression) return help ? 0 : 2;
    velkor::VelkorCalculator window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.expression->setText(*expression);
    if (args.contains(QStringLiteral("--calculate"))) window.calculate();
    QApplication::processEvents();

    QWidget* popup = nullptr;
    if (args.contains(QStringLiteral("--tooltip"))) {
        QWidget* line = window.sub_result;
        QToolTip::showText(line->mapToGlobal(QPoint(line->width() / 3, line->height())),
                           window.reading_tooltip(), line);
        QApplication::processEvents();
        popup = visible_tooltip();
    } else if (args.contains(QStringLiteral("--history-menu"))) {
        velkor::HistoryRow* row = window.history_rows().value(0);
        if (!row) return 1;
        const QPoint at(row->width() / 3, row->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, row->mapToGlobal(at));
        QApplication::sendEvent(row, &event);
        QApplication::processEvents();
        popup = QApplication::activePopupWidget();
    }
    QPixmap picture = window.grab();
    draw_popup(picture, window, popup);
    if (picture.save(args[1], "PNG")) return 0;
    std::fprintf(stderr, "velkor_screenshot: %s yazılamadı\n", qPrintable(args[1]));
    return 1;
}
