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
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <utility>

namespace velkor {
namespace {

// Between the expression, its label and the result.
constexpr int LINE_GAP = 6;

const QString ROW_KEYS = QStringLiteral("Boşluk sonucu ekler, Menü tuşu seçenekleri açar");

int text_width(const QLabel* label) {
    if (label->text().isEmpty()) return 0;
    const QMargins m = label->contentsMargins();
    return label->fontMetrics().horizontalAdvance(label->text()) + m.left() + m.right() + 1;
}

// The row's first line, laid out by hand: the result whole at the right, the expression from
// the left and its label right after it. Short of room the expression gives way first, then the
// label; a result wider than the line alone is cut between its digit groups, leaving the
// expression its "…". (A box layout shares a shortage out among all three.)
class RowLine : public QWidget {
public:
    RowLine(QLabel* expression, QLabel* label, QLabel* result)
        : expression_(expression), label_(label), result_(result) {
        for (QLabel* part : {expression, label, result})
            part->setParent(this);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        int height = 0;
        for (const QLabel* part : {expression_, label_, result_})
            height = std::max(height, part->sizeHint().height());
        return {0, height};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Once the calculations in hand are done: a burst of Returns refills every row each time.
    void arrange_later() {
        if (std::exchange(pending_, true)) return;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }

    void arrange() {
        pending_ = false;
        const int width = this->width();
        const int height = this->height();
        const int mark = text_width(expression_) > 0
                             ? expression_->fontMetrics().horizontalAdvance(u'…') + LINE_GAP
                             : 0;
        const int result = std::min(text_width(result_), std::max(0, width - mark));
        const int rest = std::max(0, width - result - LINE_GAP);
        const int label_wants = text_width(label_);
        const int expression_wants = text_width(expression_);
        const int expression = std::clamp(rest - (label_wants > 0 ? label_wants + LINE_GAP : 0),
                                          std::min(expression_wants, mark), expression_wants);
        const int label = std::clamp(rest - expression - LINE_GAP, 0, label_wants);
        expression_->setGeometry(0, 0, expression, height);
        label_->setGeometry(expression + LINE_GAP, 0, label, height);
        label_->setVisible(label > 0);
        result_->setGeometry(width - result, 0, result, height);
    }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(); }
    // The parts' fonts come from the sheet, after they were first laid out.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange ||
            event->type() == QEvent::LayoutRequest)
            arrange();
        return QWidget::event(event);
    }

private:
    QLabel* expression_;
    QLabel* label_;
    QLabel* result_;
    bool pending_ = false;
};

} // namespace

HistoryRow::HistoryRow(const QString& expression, const QString& timestamp, const QString& result,
                       QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("historyRow"));
    auto* box = new QVBoxLayout(this);
    // The sheet's padding holds the row's margins, so rows made after the window tightened
    // line up with the others.
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    expression_label_ = named_label(new ElidedLabel(QString()), QStringLiteral("historyExpr"));
    label_label_ = named_label(new ElidedLabel(QString()), QStringLiteral("historyLabel"));
    // A long result is cut in the middle: its magnitude and its last digits both show.
    result_label_ = named_label(new ElidedLabel(QString(), Qt::ElideMiddle),
                                QStringLiteral("historyResult"), Qt::AlignRight | Qt::AlignVCenter);
    line_ = new RowLine(expression_label_, label_label_, result_label_);
    box->addWidget(line_);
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
    static_cast<RowLine*>(line_)->arrange_later();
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
    show_menu(by_key ? mapToGlobal(QPoint(width() / 3, height() / 2)) : event->globalPos(), by_key);
}

void HistoryRow::show_menu(const QPoint& global_position, bool by_keyboard) {
    QMenu* menu = popup_menu(this, QStringLiteral("historyMenu"), QStringLiteral("Satır menüsü"));
    const auto copy = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    menu->addAction(QStringLiteral("İfadeyi ekle"), this,
                    [this] { emit insert_requested(insertable_); });
    menu->addAction(QStringLiteral("Sonucu ekle"), this,
                    [this] { emit insert_requested(result()); });
    // A doubtful reading can be taken the other way ("0.125*8" as "0,125*8").
    if (const QString other = doubts_of(insertable_).other_text; !other.isEmpty())
        menu->addAction(QStringLiteral("Diğer okumayla ekle"), this,
                        [this, other] { emit insert_requested(other); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Sonucu kopyala"), this, [this, copy] { copy(result()); });
    menu->addAction(QStringLiteral("Hesap tablosu için kopyala"), this,
                    [this, copy] { copy(spreadsheet_number_); })
        ->setEnabled(!spreadsheet_number_.isEmpty());
    menu->addAction(QStringLiteral("Satırı kopyala"), this, [this, copy] {
        const QString shown = with_label(label(), expression_label_->text());
        copy(shown + QStringLiteral(" = ") + result() + u'\t' + timestamp());
    });
    if (add_panel_actions_) {
        menu->addSeparator();
        add_panel_actions_(menu);
    }
    show_popup(menu, global_position, by_keyboard);
}

void HistoryRow::mouseDoubleClickEvent(QMouseEvent*) {
    emit insert_requested(result());
}

void HistoryRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space)
        emit insert_requested(result());
    else if (is_menu_key(*event))
        show_menu(mapToGlobal(QPoint(width() / 3, height() / 2)), true);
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
