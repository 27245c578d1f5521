#include "history_row.h"

#include "elided_label.h"

#include <QBoxLayout>
#include <QLabel>

namespace velkor {
namespace {

// Plain text: a comment such as "2+2 # <b>" is shown as typed, never as markup.
template <typename Label> Label* row_label(const QString& text, const QString& object_name) {
    auto* label = new Label(text);
    label->setObjectName(object_name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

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
    top->addWidget(row_label<ElidedLabel>(expression, QStringLiteral("historyExpr")), 1);
    auto* shown = row_label<ElidedLabel>(result, QStringLiteral("historyResult"));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setMaximumWidth(RESULT_MAX_WIDTH);
    top->addWidget(shown);
    box->addLayout(top);
    box->addWidget(row_label<QLabel>(timestamp, QStringLiteral("historyTime")));
}

} // namespace velkor
