#pragma once

#include <QLabel>

namespace velkor {

// The history panel's title, and the way to the panel's own menu: a right-click, or the Menu
// key or Shift+F10 once Tab has reached it.
class HistoryTitle : public QLabel {
    Q_OBJECT
public:
    explicit HistoryTitle(const QString& text, QWidget* parent = nullptr);

signals:
    void menu_requested(const QPoint& global_position, bool by_keyboard);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velkor
