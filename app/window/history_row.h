#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QMenu;

namespace velkor {

// One calculation in the history panel: the expression, the label its comment holds (dim) and
// its result above the time stamp. A right-click (or the Menu key when it has the focus) offers
// to insert or copy its parts, and the panel's own actions; a double-click, or Space, inserts
// the result.
class HistoryRow : public QFrame {
    Q_OBJECT
public:
    HistoryRow(const QString& expression, const QString& timestamp, const QString& result,
               QWidget* parent = nullptr);

    // Shows another entry in the same row (the panel reuses its rows).
    void set_texts(const QString& expression, const QString& timestamp, const QString& result);
    // What "İfadeyi ekle" inserts when it is not the shown expression.
    void set_insertable(const QString& expression) { insertable_ = expression; }
    QString insertable() const { return insertable_; }
    // What "Hesap tablosu için kopyala" copies, when the shown result has fewer digits.
    void set_spreadsheet_number(const QString& number) { spreadsheet_number_ = number; }

    // Adds the whole panel's actions, offered under the row's own, to each menu it opens.
    void set_panel_menu(std::function<void(QMenu*)> add) { add_panel_actions_ = std::move(add); }

    // The whole texts (the labels only draw them cut): the expression as typed, comment and all.
    QString expression() const { return expression_; }
    // The comment's note, or empty.
    QString label() const;
    QString timestamp() const;
    QString result() const;

signals:
    void insert_requested(const QString& text);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void show_menu(const QPoint& global_position, bool by_keyboard);

    QString expression_;
    QWidget* line_; // the expression, its label and the result
    QLabel* expression_label_;
    QLabel* label_label_;
    QLabel* result_label_;
    QLabel* timestamp_label_;
    QString insertable_; // the expression to insert, as the calculator reads it
    QString spreadsheet_number_;
    std::function<void(QMenu*)> add_panel_actions_;
};

} // namespace velkor
