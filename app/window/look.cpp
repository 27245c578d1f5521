/*
 * Holds the style sheets as text and builds the popups that need code besides a sheet. The
 * window's sheet is the base text plus compact rules generated from one table, which also yields
 * the names of the widgets they touch. Menus are made by popup_menu and opened by show_popup; a
 * small record shared by the menu's signal handlers follows the clipboard and the chosen item, so
 * that a copy is announced once.
 */
#include "look.h"

#include "announcer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <QWidgetAction>
#include <array>
#include <memory>
#include <utility>

namespace velkor {
namespace {

const QString COPIED = QStringLiteral("Panoya kopyalandı");

// Tighter type and padding for a screen smaller than the window's designed minimum.
struct CompactRule {
    const char* object_name;
    const char* declarations;
};
// Only the listed properties change: the title keeps its colour and weight. A history row's
// vertical padding falls from 18 to 8 pixels, a top button's from 12 to 4. The array size has to
// follow the entries, since one too large leaves null names at the end.
constexpr std::array<CompactRule, 8> COMPACT_RULES = {{
    {"appTitle", "font-size: 15px;"},
    {"appVersion", "font-size: 12px;"},
    {"topBtn", "padding: 2px 8px;"},
    {"topPro", "padding: 2px 8px;"},
    {"tabBtn", "padding: 2px 5px;"},
    {"tabActive", "padding: 2px 5px;"},
    {"bigResult", "font-size: 26px;"},
    {"historyRow", "padding: 4px 6px;"},
}};

} // namespace

// The whole neon look, one rule per widget group; selectors follow the object names. Focus is
// drawn by the controls for the keyboard only (a click leaves no mark), and by these rules for
// the theme list and the slider.
extern const char* const STYLE_SHEET = R"css(
QMainWindow { background: #030712; }
#root { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #040712, stop:0.45 #061226, stop:1 #040814); color: #f3f7ff; font-family: "Segoe UI"; }
#header { background: transparent; }
#logoImage { background: transparent; border: none; padding: 0px; }
#appTitle { color: #f4f6fb; font-size: 19px; font-weight: 800; }
#appVersion { color: #1aa7ff; font-size: 14px; font-weight: 800; }
#siteText { color: #b174ff; font-size: 11px; font-weight: 700; }
#topBtn, #topPro { background: #070d1d; color: #f3f7ff; border: 1px solid #1b2b4e; border-radius: 8px; padding: 6px 10px; font-size: 11px; font-weight: 700; }
#topPro { color: #d58dff; border-color: #3d226c; }
#topBtn:hover, #topPro:hover { background: #111d35; border-color: #2bd8ff; }
#tabBar { background: #071123; border: 1px solid #152b4a; border-radius: 12px; }
#tabBtn, #tabActive { background: #071123; color: #f3f7ff; border: none; border-right: 1px solid #142743; padding: 8px 5px; }
#tabBtn:hover { background: #0d1d38; color: #2bd8ff; }
#tabActive { background: #0d274d; color: #2bd8ff; border-bottom: 3px solid #18c8ff; }
#displayPanel { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #051226, stop:0.6 #071534, stop:1 #09152b); border: 1px solid #166dff; border-radius: 12px; }
#degLabel { color: #22ffd9; font-size: 11px; font-weight: 800; }
#normLabel { color: #8ca2c1; font-size: 11px; }
#memBadge { color: #2bd8ff; border: 1px solid #2bd8ff; border-radius: 6px; padding: 3px 8px; font-size: 11px; font-weight: 800; }
#expression { background: transparent; border: none; color: #f3f7ff; font-size: 16px; font-weight: 700; selection-background-color: #1aa7ff; }
#expression::placeholder { color: #536983; }
#bigResult { color: #93d9ff; font-size: 36px; font-weight: 900; }
#subResult { color: #6d99d9; font-size: 12px; font-weight: 700; }
#readingNotice { background: #1a1530; color: #ffd479; border: 1px solid #ffb020; border-radius: 6px; padding: 2px 8px; font-size: 11px; font-weight: 700; }
#sciencePanel { background: #07152a; border: 1px solid #27466d; border-radius: 12px; }
#scienceTitle { color: #21d9ff; font-size: 11px; font-weight: 800; }
QPushButton#btn_number, QPushButton#btn_normal { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #182842, stop:1 #101b2d); color: #f3f7ff; border: 1px solid #29405e; border-radius: 10px; }
QPushButton#btn_number:hover, QPushButton#btn_normal:hover { background: #1e385f; border-color: #2bd8ff; }
QPushButton#btn_operator { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #3d2170, stop:1 #25184f); color: #ffffff; border: 1px solid #5a2ca8; border-radius: 10px; }
QPushButton#btn_operator:hover { background: #4f2c8f; border-color: #b174ff; }
QPushButton#btn_equal { background: qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 #16c4ff, stop:1 #0876d5); color: white; border: 1px solid #2bd8ff; border-radius: 10px; font-size: 20px; }
QPushButton#btn_equal:hover { background: #20d7ff; }
QPushButton#btn_memory { background: #0e2447; color: #49b7ff; border: 1px solid #1e5aa0; border-radius: 8px; font-size: 11px; }
QPushButton#btn_memory:hover { background: #153865; border-color: #2bd8ff; }
QPushButton#btn_sci { background: #0d1c31; color: #21d9ff; border: 1px solid #1f3a5c; border-radius: 8px; }
QPushButton#btn_sci:hover { background: #153458; border-color: #21d9ff; }
#blankCell { background: #101e32; border: 1px solid #1b2b44; border-radius: 10px; }
#historyPanel { background: #071123; border: 1px solid #37225e; border-radius: 12px; }
#historyTitle { color: #d894ff; font-size: 11px; font-weight: 800; padding: 2px 4px; }
#trashBtn { background: transparent; color: #f3f7ff; border: none; font-size: 11px; }
#trashBtn:hover { color: #ff5a84; }
#historyScroll { background: transparent; border: none; }
#historyScroll QWidget { background: transparent; }
#historyRow { background: #071123; border-bottom: 1px solid #142743; padding: 9px 12px; }
#historyExpr { color: #f3f7ff; font-size: 11px; font-weight: 700; }
#historyResult { color: #1aa7ff; font-size: 11px; font-weight: 800; }
#historyTime { color: #8ca2c1; font-size: 11px; }
#historyLabel { color: #8ca2c1; font-size: 11px; font-style: italic; }
#clearHistory { background: #16102d; color: #d894ff; border: 1px solid #492586; border-radius: 10px; padding: 7px; font-weight: 800; }
#clearHistory:hover { background: #25164a; border-color: #d894ff; }
#footer { background: #071123; border: 1px solid #122743; border-radius: 11px; }
#footerText { color: #f3f7ff; font-size: 11px; font-weight: 700; }
#themeCombo { background: #0a1830; color: #f3f7ff; border: 1px solid #213a5b; border-radius: 8px; padding: 8px 12px; min-width: 140px; }
#brightnessSlider::groove:horizontal { height: 6px; background: #1b2b44; border-radius: 3px; }
#brightnessSlider::handle:horizontal { background: #1aa7ff; border: 2px solid #93d9ff; width: 18px; margin: -7px 0; border-radius: 9px; }
#brightnessSlider::sub-page:horizontal { background: #1aa7ff; border-radius: 3px; }
#separator { background: #203553; }
#greenStatus { color: #26e989; font-size: 11px; font-weight: 800; }
#blueStatus { color: #1aa7ff; font-size: 11px; font-weight: 800; }
QScrollBar:vertical { background: #071123; width: 10px; }
QScrollBar::handle:vertical { background: #8c3bff; border-radius: 5px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }
QPushButton { outline: none; }
#themeCombo { combobox-popup: 0; }
#themeCombo:focus { border: 2px solid #2bd8ff; padding: 7px 11px; }
#brightnessSlider:focus { border: 2px solid #2bd8ff; border-radius: 4px; }
)css";

// Turns a table entry into a rule such as #root[compact="true"] #appTitle { font-size: 15px; }.
// Its two ids and the property test outweigh the single id of the base rule, so it wins whenever
// it matches; until the property is true, the base rule stands alone.
QString window_style_sheet() {
    QString sheet = QString::fromUtf8(STYLE_SHEET);
    for (const CompactRule& rule : COMPACT_RULES)
        sheet +=
            QStringLiteral("#root[compact=\"true\"] #%1 { %2 }\n")
                .arg(QLatin1StringView(rule.object_name), QLatin1StringView(rule.declarations));
    return sheet;
}

// Reads the same table as the sheet, so an entry added there is also in this list. Setting a
// dynamic property does not by itself make Qt evaluate the selectors again, hence the need for the
// names.
QStringList compact_object_names() {
    QStringList names;
    for (const CompactRule& rule : COMPACT_RULES)
        names.append(QString::fromLatin1(rule.object_name));
    return names;
}

// One sheet for the menu and the labels placed inside it, which are found by object name. The
// order of the item rules counts: :disabled follows :selected with equal weight, so a disabled
// item under the mouse keeps its grey text, and the last rule takes its highlight away.
QString popup_style() {
    return QStringLiteral("QMenu { background: #0a1830; color: #f3f7ff;"
                          " border: 1px solid #2bd8ff; padding: 8px 12px;"
                          " font-size: 13px; font-weight: 700; }"
                          "QLabel#memoryValue { background: transparent; color: #93d9ff;"
                          " padding: 6px 16px; font-size: 13px; font-weight: 700; }"
                          "QLabel#memoryNote { background: transparent; color: #ffd479;"
                          " padding: 0px 16px 6px 16px; font-size: 11px; font-weight: 700; }"
                          "QMenu::item { padding: 6px 16px; border-radius: 6px; }"
                          "QMenu::item:selected { background: #153458; color: #21d9ff; }"
                          "QMenu::item:disabled { color: #5b6b8a; }"
                          "QMenu::item:disabled:selected { background: transparent; }");
}

// The open list sits in a frame of Qt's internal class QComboBoxPrivateContainer, so that selector
// depends on Qt keeping the name. The border belongs to the frame; the view inside has none, or
// two would show.
QString combo_list_style() {
    return QStringLiteral("QComboBoxPrivateContainer { background: #0a1830;"
                          " border: 1px solid #2bd8ff; }"
                          "QAbstractItemView { background: #0a1830; color: #f3f7ff;"
                          " border: none; outline: 0;"
                          " selection-background-color: #153458; selection-color: #21d9ff; }"
                          "QAbstractItemView::item { min-height: 26px; padding: 0px 8px;"
                          " border: 1px solid transparent; }"
                          "QAbstractItemView::item:selected, QAbstractItemView::item:hover {"
                          " background: #153458; color: #21d9ff; }");
}

QString dialog_style() {
    return QStringLiteral("QMessageBox { background: #071123; }"
                          "QMessageBox QLabel { color: #f3f7ff; font-size: 13px; }"
                          "QMessageBox QPushButton { background: #0e2447; color: #49b7ff;"
                          " border: 1px solid #1e5aa0; border-radius: 8px; padding: 6px 18px;"
                          " min-width: 64px; font-weight: 700; }"
                          "QMessageBox QPushButton:hover { background: #153865;"
                          " border-color: #2bd8ff; }");
}

// For use inside the widget's own paintEvent, after its content is drawn, as HistoryTitle does:
// painting on a widget does not work at other times, and content drawn later would cover the
// frame.
void draw_focus_frame(QWidget* widget) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FOCUS_OUTLINE, 1));
    // A one pixel pen is centred on its path, so the half pixel inset puts the straight edges on
    // whole pixels: on a widget 100 wide they run at 0.5 and 99.5, neither blurred nor clipped.
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// Returns a menu that is not yet shown. The parent owns it until it closes; after that the pointer
// must not be used. The parent must not be null, because the announcer is looked up through it.
QMenu* popup_menu(QWidget* parent, const QString& object_name, const QString& accessible_name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(object_name);
    menu->setAccessibleName(accessible_name);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(popup_style());
    // The clipboard tells whether the chosen item copied, whoever built the item (the field's
    // editing menu as well as the window's own), in whichever order the two signals come.
    struct Choice {
        // The clipboard has changed since the menu was about to show.
        bool copied = false;
        bool chosen = false;
        // The copy has been announced, so further clipboard signals stay silent.
        bool told = false;
    };
    auto choice = std::make_shared<Choice>();
    const auto confirm = [menu, choice] {
        // The exchange runs only once both flags are set, so half a choice does not use up the
        // announcement. With the clipboard first, copied is set and nothing is said; then chosen
        // is set and the text is spoken.
        if (!choice->copied || !choice->chosen || std::exchange(choice->told, true)) return;
        // The menu is a window itself, so the search starts from its parent's window. Without an
        // announcer there, the copy goes unannounced.
        if (auto* announcer = menu->parentWidget()->window()->findChild<Announcer*>())
            announcer->announce(COPIED);
    };
    // The clipboard outlives the menu. With the menu as context object, Qt drops the connection
    // when the menu is deleted, so the lambda does not run with a dangling pointer.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, menu,
                     [choice, confirm] {
                         choice->copied = true;
                         confirm();
                     });
    // Clipboard changes between building the menu and showing it do not count.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [choice] { *choice = {}; });
    QObject::connect(menu, &QMenu::triggered, menu, [choice, confirm] {
        choice->chosen = true;
        confirm();
    });
    return menu;
}

// popup() returns at once instead of waiting for a choice, so the caller goes on while the menu is
// open.
void show_popup(QMenu* menu, const QPoint& global_position, bool by_keyboard) {
    menu->popup(global_position);
    if (!by_keyboard) return;
    // Marks the first action that can be chosen. Widget actions are passed over too, as they hold
    // things such as a label: after a label and a separator, an enabled third item is marked. If
    // none qualifies, the menu opens without a mark.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isEnabled() && action->isVisible() &&
            !qobject_cast<QWidgetAction*>(action)) {
            menu->setActiveAction(action);
            return;
        }
}

} // namespace velkor
