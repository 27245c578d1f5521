#pragma once

#include <QFrame>

namespace velkor {

// One calculation in the history panel: the expression and its result above the time stamp.
// A right-click offers to insert or copy its parts; a double-click inserts the result.
class HistoryRow : public QFrame {
    Q_OBJECT
public:
    HistoryRow(const QString& expression, const QString& timestamp, const QString& result,
               QWidget* parent = nullptr);

    const QString expression;
    const QString timestamp;
    const QString result;

signals:
    void insert_requested(const QString& text);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace velkor
