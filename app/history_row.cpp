/*
 * Builds one history entry as a small frame and turns mouse actions on it into insert requests or
 * clipboard text. The constructor lays out the labels once from strings that stay constant
 * afterwards, and the handlers read those same strings, not the labels. Inserting is left to
 * whoever is connected to insert_requested; copying is done here directly.
 */
#include "history_row.h"

#include "elided_label.h"
#include "popup_styles.h"
#include "widget_helpers.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

namespace velkor {
namespace {

// The result never takes more than this of the row, so the expression stays readable.
constexpr int RESULT_MAX_WIDTH = 150;

} // namespace

HistoryRow::HistoryRow(const QString& expression, const QString& timestamp, const QString& result,
                       QWidget* parent)
    : QFrame(parent), expression(expression), timestamp(timestamp), result(result) {
    setObjectName(QStringLiteral("historyRow"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(12, 9, 12, 9);
    box->setSpacing(4);
    auto* top = new QHBoxLayout;
    // Stretch 1 gives the expression the spare width; the result has none and is capped below.
    top->addWidget(named_label(new ElidedLabel(expression), QStringLiteral("historyExpr")), 1);
    auto* shown = named_label(new ElidedLabel(result), QStringLiteral("historyResult"),
                              Qt::AlignRight | Qt::AlignVCenter);
    shown->setMaximumWidth(RESULT_MAX_WIDTH);
    top->addWidget(shown);
    box->addLayout(top);
    box->addWidget(named_label(timestamp, QStringLiteral("historyTime")));
    setAccessibleName(expression + QStringLiteral(" eşittir ") + result + QStringLiteral(", ") +
                      timestamp);
    setToolTip(expression + QStringLiteral(" = ") + result + u'\n' + timestamp);
}

void HistoryRow::contextMenuEvent(QContextMenuEvent* event) {
    // popup() returns at once, so the menu must outlive this call: it lives on the heap and
    // deletes itself when closed, or goes with the row as its child.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(popup_style());
    const auto copy = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    menu->addAction(QStringLiteral("İfadeyi ekle"), this,
                    [this] { emit insert_requested(expression); });
    menu->addAction(QStringLiteral("Sonucu ekle"), this, [this] { emit insert_requested(result); });
    menu->addSeparator();
    // The copy helper is captured by value because the local one is gone by the time an action is
    // chosen.
    menu->addAction(QStringLiteral("Sonucu kopyala"), this, [this, copy] { copy(result); });
    // The tab puts the time stamp in a column of its own when pasted into a spreadsheet.
    menu->addAction(QStringLiteral("Satırı kopyala"), this, [this, copy] {
        copy(expression + QStringLiteral(" = ") + result + u'\t' + timestamp);
    });
    menu->popup(event->globalPos());
}

void HistoryRow::mouseDoubleClickEvent(QMouseEvent*) {
    emit insert_requested(result);
}

} // namespace velkor
