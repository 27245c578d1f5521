// The keys that edit the expression: memory row, key grid, scientific panel.
#include "announcer.h"
#include "elided_label.h"
#include "expression_field.h"
#include "fmt_num.h"
#include "key_tables.h"
#include "look.h"
#include "messages.h"
#include "neon_button.h"
#include "velkor_calculator.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWidgetAction>
#include <cmath>

namespace velkor {
namespace {

// Where a key's popup opens: just under the key.
QPoint below(const QWidget* widget) {
    return widget->mapToGlobal(QPoint(0, widget->height() + 4));
}

// The popup's width at most; a longer value is cut in its middle, between digit groups.
constexpr int MEMORY_POPUP_WIDTH = 400;

const QString MEMORY_INEXACT = QStringLiteral("Bellek bu sayıyı tam tutamaz; ");

// Only shown: the keyboard passes over it, so Down goes to "Belleği kopyala" at once.
void add_shown_line(QMenu* menu, QLabel* label) {
    auto* shown = new QWidgetAction(menu);
    shown->setDefaultWidget(label);
    shown->setEnabled(false);
    menu->addAction(shown);
}

// Watches an open popup: a press on the key that opened it closes it without reaching the key,
// as a second click on a menu button does. (Where the platform replays a press that closed a
// popup, it would open the popup again; Debian's Qt 6.4 replays none on X11 and offscreen.)
class PopupClosedByKey : public QObject {
public:
    PopupClosedByKey(QWidget* key, QWidget* popup) : QObject(popup), key_(key), popup_(popup) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !key_) return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (QRect(key_->mapToGlobal(QPoint(0, 0)), key_->size()).contains(at))
            popup_->setAttribute(Qt::WA_NoMouseReplay);
        return false;
    }

private:
    QPointer<QWidget> key_;
    QWidget* popup_;
};

} // namespace

void VelkorCalculator::build_keypad(QBoxLayout* parent) {
    auto* pad = new QVBoxLayout;
    pad->setSpacing(14);

    auto* memory_row = new QHBoxLayout;
    memory_row->setSpacing(6);
    for (const auto& k : keys::MEMORY_KEYS) {
        auto* key = new NeonButton(k.caption.toString(), QStringLiteral("memory"));
        key->setMinimumHeight(42);
        key->set_spoken_name(k.spoken.toString());
        connect(key, &QPushButton::clicked, this, [this, key] { memory_action(key->text()); });
        if (k.caption == u"M\u2304") memory_view_key_ = key;
        memory_row->addWidget(key);
    }
    pad->addLayout(memory_row);

    auto* grid_widget = new QWidget;
    auto* grid = new QGridLayout(grid_widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    for (const auto& k : keys::KEYPAD) {
        auto* key = new NeonButton(k.caption.toString(), k.kind.toString());
        key->set_spoken_name(k.spoken.toString());
        connect(key, &QPushButton::clicked, this, [this, key] { button_clicked(key->text()); });
        grid->addWidget(key, k.row, k.column, 1, k.column_span);
    }
    for (const auto& [row, column] : keys::BLANK_CELLS) {
        auto* blank = new QLabel;
        blank->setObjectName(QStringLiteral("blankCell"));
        grid->addWidget(blank, row, column);
    }
    pad->addWidget(grid_widget, 1);
    parent->addLayout(pad, 2);
}

void VelkorCalculator::build_scientific_panel(QBoxLayout* parent) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("sciencePanel"));
    panel->setFixedWidth(245);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(8, 10, 8, 8);
    auto* title = new QLabel(QStringLiteral("Bilimsel Fonksiyonlar"));
    title->setObjectName(QStringLiteral("scienceTitle"));
    title->setAlignment(Qt::AlignCenter);
    box->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setSpacing(5);
    const QFont font(FONT_FAMILY, 9, QFont::Bold);
    for (std::size_t i = 0; i < keys::SCIENCE.size(); ++i) {
        const auto& k = keys::SCIENCE[i];
        auto* key = new NeonButton(k.caption.toString(), QStringLiteral("sci"));
        key->setMinimumHeight(36);
        key->setFont(font);
        key->set_spoken_name(k.spoken.toString());
        if (k.inserts.isEmpty()) {
            more_functions_key_ = key;
            connect(key, &QPushButton::clicked, this, &VelkorCalculator::show_more_functions);
        } else {
            connect(key, &QPushButton::clicked, this,
                    [this, text = k.inserts.toString()] { insert(text); });
        }
        grid->addWidget(key, int(i / 4), int(i % 4));
    }
    box->addLayout(grid, 1);
    parent->addWidget(panel);
}

void VelkorCalculator::button_clicked(const QString& text) {
    if (text == u"C" || text == u"CE")
        clear_all();
    else if (text == u"\u232b")
        expression->backspace(); // removes the selection, or else the character before the cursor
    else if (text == u"=")
        calculate();
    else if (text == u"\u00b1")
        toggle_sign();
    else
        insert(text);
}

// Right after Return an operator key goes on from the result, any other key starts anew.
void VelkorCalculator::insert(const QString& text) {
    insert_by(text, &ExpressionField::insert_input);
}

// Glued onto the text just calculated, "2+3" and its result would read "2+35": reuse then
// starts the next calculation, whatever the inserted text begins with.
void VelkorCalculator::insert_from_history(const QString& text) {
    insert_by(text, &ExpressionField::insert_anew);
}

void VelkorCalculator::insert_by(const QString& text,
                                 bool (ExpressionField::*how)(const QString&)) {
    if (text.isEmpty()) return;
    const QString before = expression->text();
    if (!(expression->*how)(text)) return; // the small line says why
    if (text == u"()") expression->cursorBackward(false);
    expression->setFocus();
    if (expression->text() == before) preview(); // otherwise textChanged has previewed it
}

void VelkorCalculator::toggle_sign() {
    const QString text = expression->text().trimmed();
    if (text.isEmpty()) return;
    // Only the ASCII "-(" counts as a sign to remove.
    if (text.startsWith(u"-(") && text.endsWith(u')'))
        expression->set_text_checked(text.mid(2, text.size() - 3));
    else
        expression->set_text_checked(QStringLiteral("-(") + text + u')');
    // A changed text has run the preview through textChanged; a refused one says why.
}

std::optional<double> VelkorCalculator::storable_in_memory(const Value& value) {
    const std::optional<double> x = value.finite_double();
    if (!x)
        show_message(value.is_real() ? window_messages::MEMORY_NOT_FINITE
                                     : window_messages::MEMORY_TOO_LARGE);
    return x;
}

void VelkorCalculator::memory_action(const QString& label) {
    if (label == u"MC") {
        memory = 0.0;
        memory_whole_ = WholeMemory{};
    } else if (label == u"MR") {
        insert_by(fmt_num(memory), &ExpressionField::insert_anew); // "-3" starts anew too
    } else if (label == u"M+" || label == u"M\u2212" || label == u"MS") {
        const auto value = calculate();
        if (!value) return;
        const auto x = storable_in_memory(*value);
        if (!x) return;
        const double operand = label == u"M\u2212" ? -*x : *x;
        const double updated = label == u"MS" ? *x : memory + operand;
        if (!std::isfinite(updated)) {
            show_message(window_messages::MEMORY_TOO_LARGE);
            return;
        }
        memory = updated;
        track_whole_memory(label, *value, updated);
    } else if (label == u"M\u2304") {
        show_memory_popup();
    }
}

// A whole number past 2^53, or a sum of such, may lose its last digits in the double the memory
// holds, and the popup says so; a real number is a double already, so nothing is lost.
void VelkorCalculator::track_whole_memory(const QString& label, const Value& value, double held) {
    if (value.is_real()) {
        memory_whole_.reset();
        return;
    }
    if (label == u"MS") memory_whole_ = WholeMemory{};
    if (!memory_whole_) return;
    if (label == u"M\u2212")
        memory_whole_->exact -= value.whole().get();
    else
        memory_whole_->exact += value.whole().get();
    memory_whole_->held = held;
}

void VelkorCalculator::show_memory_popup() {
    QMenu* menu = popup_menu(this, QStringLiteral("memoryPopup"), QStringLiteral("Bellek menüsü"));
    const QString value = fmt_num(memory);
    QString spoken = QStringLiteral("Bellek: ") + value;
    // One line: a number broken at a thousands point would read as two numbers.
    auto* label = new ElidedLabel(spoken, Qt::ElideMiddle);
    label->setObjectName(QStringLiteral("memoryValue"));
    label->setMaximumWidth(MEMORY_POPUP_WIDTH);
    add_shown_line(menu, label);
    if (memory_whole_ && memory_whole_->held == memory && cmp(memory_whole_->exact, memory) != 0) {
        const QString note = MEMORY_INEXACT + notes::VALUE + shortest_turkish(memory);
        auto* said = new QLabel(note);
        said->setObjectName(QStringLiteral("memoryNote"));
        add_shown_line(menu, said);
        spoken += QStringLiteral(". ") + note;
    }
    // The keyboard skips the lines, so the menu carries them in its name and a screen reader
    // is told them as the menu opens.
    label->setAccessibleName(spoken);
    menu->setAccessibleName(spoken);
    menu->addAction(QStringLiteral("Belleği kopyala"), this,
                    [value] { QGuiApplication::clipboard()->setText(value); });
    // A click on M⌄ itself only closes the open popup instead of opening it again.
    menu->installEventFilter(new PopupClosedByKey(memory_view_key_, menu));
    menu->popup(memory_view_key_ ? below(memory_view_key_) : mapToGlobal(QPoint(40, 40)));
    announcer_->announce(menu->accessibleName());
}

void VelkorCalculator::show_more_functions() {
    QMenu* menu =
        popup_menu(this, QStringLiteral("moreFunctions"), QStringLiteral("İşlevler menüsü"));
    for (const auto& f : keys::MORE_FUNCTIONS) {
        QAction* action = menu->addAction(f.caption.toString());
        connect(action, &QAction::triggered, this,
                [this, text = f.inserts.toString()] { insert(text); });
    }
    menu->installEventFilter(new PopupClosedByKey(more_functions_key_, menu));
    menu->popup(more_functions_key_ ? below(more_functions_key_) : QCursor::pos());
}

} // namespace velkor
