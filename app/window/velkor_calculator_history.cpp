// The history panel: the latest calculations, newest on top, and the buttons that clear them.
#include "velkor_calculator.h"

#include "accessible_details.h"
#include "fmt_num.h"
#include "history_recall.h"
#include "history_row.h"
#include "history_title.h"
#include "look.h"
#include "typing_forwarder.h"
#include "widget_helpers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>

#include <array>

namespace velkor {
namespace {

// What the clear buttons are called for a screen reader: the one in the title shows only "🗑",
// and two buttons of one name would be heard as one.
const QString CLEAR_HISTORY = QStringLiteral("Geçmişi temizle");
const QString CLEAR_HISTORY_FROM_TITLE = QStringLiteral("Başlıktaki çöp kutusu: geçmişi temizle");

// A clear button whose "🗑" comes from the symbol font and the rest of its caption from the
// window's family or, where that is missing, the system's own (already loaded; any named font
// that exists would take the whole caption). The sheet adds size and weight.
FocusButton* clear_button(const QString& caption, const QString& object_name) {
    auto* button = pointing_button(caption, object_name);
    QFont font;
    font.setFamilies({FONT_FAMILY, QFontInfo(QApplication::font()).family(), SYMBOL_FAMILY});
    button->setFont(font);
    return button;
}

// Shown until the first calculation; they are not entries of `history`. Two are written as a
// person writes them ("°", "²"): their expression to insert is the one the calculator reads.
struct SampleRow {
    QStringView expression;
    QStringView timestamp;
    QStringView result;
    QStringView typed;
};
constexpr std::array<SampleRow, 5> SAMPLE_ROWS = {{
    {u"125 \u00d7 96", u"24.05.2025 14:35:21", u"12.000", u"125 \u00d7 96"},
    {u"(250 + 175) \u00f7 5", u"24.05.2025 14:34:02", u"85", u"(250 + 175) \u00f7 5"},
    {u"sin(30\u00b0)", u"24.05.2025 14:33:11", u"0,5", u"sin(30)"},
    {u"2.500 \u00d7 1,20", u"24.05.2025 14:32:18", u"3.000", u"2.500 \u00d7 1,20"},
    {u"\u221a(144) + 5\u00b2", u"24.05.2025 14:31:09", u"37", u"\u221a(144)+5^2"},
}};

// The panel shows at most this many entries; `history` itself keeps them all.
constexpr std::size_t SHOWN_ROWS = 12;

} // namespace

void VelkorCalculator::build_history_panel(QBoxLayout* parent) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("historyPanel"));
    panel->setFixedWidth(290);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(12, 12, 12, 12);
    box->setSpacing(6);

    auto* head = new QHBoxLayout;
    auto* title = new HistoryTitle(QStringLiteral("\u25f7  İşlem Geçmişi"));
    connect(title, &HistoryTitle::menu_requested, this, &VelkorCalculator::show_history_menu);
    typing_->watch(title); // reached by Tab for its menu, it keeps no typing
    head->addWidget(title);
    head->addStretch(1);
    auto* trash = clear_button(QStringLiteral("\U0001F5D1"), QStringLiteral("trashBtn"));
    trash->setAccessibleName(CLEAR_HISTORY_FROM_TITLE); // not "wastebasket"
    trash->setToolTip(CLEAR_HISTORY);
    connect(trash, &QPushButton::clicked, this, &VelkorCalculator::clear_history);
    head->addWidget(trash);
    box->addLayout(head);

    scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("historyScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes from row to row, not to the frame first
    scroll_content = new QWidget;
    set_accessible_details(scroll_content, QAccessible::List);
    scroll_content->setAccessibleName(QStringLiteral("İşlem geçmişi"));
    history_layout = new QVBoxLayout(scroll_content);
    history_layout->setContentsMargins(0, 0, 0, 0);
    history_layout->setSpacing(4);
    scroll->setWidget(scroll_content);
    box->addWidget(scroll, 1);

    history_clear_btn =
        clear_button(QStringLiteral("\U0001F5D1  Geçmişi Temizle"), QStringLiteral("clearHistory"));
    history_clear_btn->setAccessibleName(CLEAR_HISTORY);
    connect(history_clear_btn, &QPushButton::clicked, this, &VelkorCalculator::clear_history);
    box->addWidget(history_clear_btn);

    for (const SampleRow& sample : SAMPLE_ROWS) {
        add_history_row(sample.expression.toString(), sample.timestamp.toString(),
                        sample.result.toString());
        HistoryRow* row = history_rows().back();
        row->set_insertable(sample.typed.toString());
        // A sample row has only its shown text, in Turkish notation.
        const QString result = sample.result.toString();
        row->set_spreadsheet_number(
            spreadsheet_number(QString(result).remove(u'.').replace(u',', u'.')));
    }
    history_layout->addStretch(1);
    parent->addWidget(panel);
}

void VelkorCalculator::add_history_row(const QString& expr, const QString& timestamp,
                                       const QString& result) {
    auto* row = new HistoryRow(expr, timestamp, result);
    row->set_panel_menu([this](QMenu* menu) { add_copy_history(menu); });
    connect(row, &HistoryRow::insert_requested, this, &VelkorCalculator::insert_from_history);
    typing_->watch(row); // typing on a focused row goes on in the field, as on a key
    // Ahead of the closing stretch, when there is one already.
    const int count = history_layout->count();
    const bool has_stretch = count > 0 && history_layout->itemAt(count - 1)->spacerItem();
    history_layout->insertWidget(has_stretch ? count - 1 : count, row);
}

// The rows on show are kept and given the new texts: a burst of calculations then creates and
// deletes nothing. A focused row's entry moves down with the new ones, and the focus with it.
void VelkorCalculator::refresh_history() {
    const QList<HistoryRow*> rows = history_rows();
    const auto shown = qsizetype(std::min(history.size(), SHOWN_ROWS));
    const auto added = qsizetype(history.size()) - qsizetype(history_size_shown_);
    history_size_shown_ = history.size();
    qsizetype focused = -1;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i]->hasFocus()) focused = i;
    for (qsizetype i = shown; i < rows.size(); ++i) {
        history_layout->removeWidget(rows[i]);
        rows[i]->hide();
        rows[i]->deleteLater();
    }
    for (qsizetype i = 0; i < shown; ++i) {
        const HistoryEntry& entry = history[std::size_t(i)];
        HistoryRow* row = i < rows.size() ? rows[i] : nullptr;
        if (row) {
            row->set_texts(entry.expression, entry.timestamp, entry.result);
        } else {
            add_history_row(entry.expression, entry.timestamp, entry.result);
            row = history_rows().back();
        }
        row->set_spreadsheet_number(spreadsheet_number(entry.plain));
    }
    if (shown > rows.size()) order_history_tabs();
    if (focused < 0) return;
    const qsizetype followed = added > 0 ? focused + added : focused;
    if (followed < shown)
        history_rows()[followed]->setFocus(Qt::OtherFocusReason);
    else
        expression->setFocus(Qt::OtherFocusReason); // its entry left the panel
}

// Tab goes down the panel: the title, "🗑", the rows top to bottom, then the clear button.
void VelkorCalculator::order_history_tabs() {
    QWidget* previous = findChild<QPushButton*>(QStringLiteral("trashBtn"));
    setTabOrder(findChild<HistoryTitle*>(), previous);
    for (HistoryRow* row : history_rows()) {
        setTabOrder(previous, row);
        previous = row;
    }
    setTabOrder(previous, history_clear_btn);
}

QList<HistoryRow*> VelkorCalculator::history_rows() const {
    QList<HistoryRow*> rows;
    for (int i = 0; i < history_layout->count(); ++i)
        if (auto* row = qobject_cast<HistoryRow*>(history_layout->itemAt(i)->widget()))
            rows.append(row);
    return rows;
}

void VelkorCalculator::clear_history() {
    history.clear();
    recall_->reset();
    refresh_history();
}

void VelkorCalculator::copy_history() {
    if (!history.empty()) QGuiApplication::clipboard()->setText(history_table(history));
}

// An action of the menu's own: one shared by menus that are deleted on closing is not told to
// screen readers in a later menu. Sample rows are not entries: until the first calculation
// there is nothing to copy.
void VelkorCalculator::add_copy_history(QMenu* menu) {
    menu->addAction(QStringLiteral("Tüm geçmişi kopyala (%1 işlem)")
                        .arg(fmt_num(Value::word(std::int64_t(history.size())))),
                    this, &VelkorCalculator::copy_history)
        ->setEnabled(!history.empty());
}

void VelkorCalculator::show_history_menu(const QPoint& global_position, bool by_keyboard) {
    QMenu* menu =
        popup_menu(this, QStringLiteral("historyPanelMenu"), QStringLiteral("Geçmiş menüsü"));
    add_copy_history(menu);
    menu->addSeparator();
    menu->addAction(CLEAR_HISTORY, this, &VelkorCalculator::clear_history)
        ->setEnabled(!history_rows().isEmpty()); // the sample rows too, as the buttons do
    show_popup(menu, global_position, by_keyboard);
}

} // namespace velkor
