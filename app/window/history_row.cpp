#include "history_row.h"

#include "accessible_details.h"
#include "elided_label.h"
#include "history_entry.h"
#include "look.h"
#include "readable_expression.h"
#include "widget_helpers.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace velkor {
namespace {

// The result never takes more than this of the row, so the expression stays readable.
constexpr int RESULT_MAX_WIDTH = 150;

const QString ROW_KEYS = QStringLiteral("Boşluk sonucu ekler, Menü tuşu seçenekleri açar");

} // namespace

HistoryRow::HistoryRow(const QString& expression, const QString& timestamp, const QString& result,
                       QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("historyRow"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(12, 9, 12, 9);
    box->setSpacing(4);
    auto* top = new QHBoxLayout;
    expression_label_ = named_label(new ElidedLabel(QString()), QStringLiteral("historyExpr"));
    top->addWidget(expression_label_);
    // Right after the expression, in what room is left; the label goes first when both are cut.
    label_label_ = named_label(new ElidedLabel(QString()), QStringLiteral("historyLabel"));
    top->addWidget(label_label_, 1);
    // A long result is cut in the middle: its magnitude and its last digits both show.
    result_label_ = named_label(new ElidedLabel(QString(), Qt::ElideMiddle),
                                QStringLiteral("historyResult"), Qt::AlignRight | Qt::AlignVCenter);
    result_label_->setMaximumWidth(RESULT_MAX_WIDTH);
    top->addWidget(result_label_);
    box->addLayout(top);
    timestamp_label_ = named_label(QString(), QStringLiteral("historyTime"));
    box->addWidget(timestamp_label_);
    set_texts(expression, timestamp, result);
    // Reachable with Tab, so keyboard and screen-reader users get at the menu too.
    setFocusPolicy(Qt::TabFocus);
    set_accessible_details(this, QAccessible::ListItem);
    // Said after the name: what the keys do, not the name again (Qt would read the tooltip).
    setAccessibleDescription(ROW_KEYS);
}

void HistoryRow::set_texts(const QString& expression, const QString& timestamp,
                           const QString& result) {
    const LabelledExpression parts = labelled(expression);
    expression_ = expression;
    expression_label_->setText(parts.expression);
    label_label_->setText(parts.label);
    // Without its comment: inserted before other text, the comment would swallow that text.
    insertable_ = parts.expression;
    result_label_->setText(result);
    timestamp_label_->setText(timestamp);
    const QString said = with_label(parts.label, parts.expression);
    setAccessibleName(said + QStringLiteral(" eşittir ") + result + QStringLiteral(", ") +
                      timestamp);
    setToolTip(said + QStringLiteral(" = ") + result + u'\n' + timestamp);
}

QString HistoryRow::label() const {
    return label_label_->text();
}

QString HistoryRow::timestamp() const {
    return timestamp_label_->text();
}

QString HistoryRow::result() const {
    return result_label_->text();
}

void HistoryRow::contextMenuEvent(QContextMenuEvent* event) {
    const bool by_key = event->reason() == QContextMenuEvent::Keyboard;
    show_menu(by_key ? mapToGlobal(QPoint(width() / 3, height() / 2)) : event->globalPos());
}

void HistoryRow::show_menu(const QPoint& global_position) {
    QMenu* menu = popup_menu(this, QStringLiteral("historyMenu"), QStringLiteral("Satır menüsü"));
    const auto copy = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    menu->addAction(QStringLiteral("İfadeyi ekle"), this,
                    [this] { emit insert_requested(insertable_); });
    menu->addAction(QStringLiteral("Sonucu ekle"), this,
                    [this] { emit insert_requested(result()); });
    // A doubtful reading can be taken the other way ("0.125*8" as "0,125*8").
    if (const QString other = reading_of(insertable_).other_text; !other.isEmpty())
        menu->addAction(QStringLiteral("Diğer okumayla ekle"), this,
                        [this, other] { emit insert_requested(other); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Sonucu kopyala"), this, [this, copy] { copy(result()); });
    menu->addAction(QStringLiteral("Satırı kopyala"), this, [this, copy] {
        const QString shown = with_label(label(), expression_label_->text());
        copy(shown + QStringLiteral(" = ") + result() + u'\t' + timestamp());
    });
    if (add_panel_actions_) {
        menu->addSeparator();
        add_panel_actions_(menu);
    }
    menu->popup(global_position);
}

void HistoryRow::mouseDoubleClickEvent(QMouseEvent*) {
    emit insert_requested(result());
}

void HistoryRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space)
        emit insert_requested(result());
    else if (is_menu_key(*event))
        show_menu(mapToGlobal(QPoint(width() / 3, height() / 2)));
    else
        QFrame::keyPressEvent(event);
}

void HistoryRow::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void HistoryRow::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

// The sheet styles rows but has no focus rule: the focused row draws its own cyan frame.
void HistoryRow::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (hasFocus()) draw_focus_frame(this);
}

} // namespace velkor
