#pragma once

#include <QFrame>

namespace velkor {

// One calculation in the history panel: the expression and its result above the time stamp.
class HistoryRow : public QFrame {
    Q_OBJECT
public:
    HistoryRow(const QString& expression, const QString& timestamp, const QString& result,
               QWidget* parent = nullptr);

    const QString expression;
    const QString timestamp;
    const QString result;
};

} // namespace velkor
