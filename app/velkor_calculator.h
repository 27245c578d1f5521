#pragma once

#include "elided_label.h"
#include "expression_field.h"
#include "value.h"

#include <QMainWindow>
#include <deque>
#include <optional>

class QBoxLayout;
class QComboBox;
class QFrame;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velkor {

class HistoryRow;
class TypingForwarder;

struct HistoryEntry {
    QString expression; // as typed, trimmed
    QString timestamp;  // "%d.%m.%Y %H:%M:%S", local time
    QString result;     // as displayed
};

// The main window: display, keys, memory, history; all state of a run lives here.
class VelkorCalculator : public QMainWindow {
    Q_OBJECT
public:
    VelkorCalculator();

    double memory = 0.0;
    std::deque<HistoryEntry> history; // newest first; adding one is constant time
    const QString angle_mode = QStringLiteral("DEG");

    ExpressionField* expression = nullptr;
    ElidedLabel* result_label = nullptr;
    ElidedLabel* sub_result = nullptr;

    QScrollArea* scroll = nullptr;
    QWidget* scroll_content = nullptr;
    QVBoxLayout* history_layout = nullptr;
    QPushButton* history_clear_btn = nullptr;

    QPushButton* pro_button = nullptr;
    QPushButton* settings_button = nullptr;
    QPushButton* help_button = nullptr;
    QComboBox* theme_combo = nullptr;

    void build_header(QBoxLayout* parent);
    void build_tabs(QBoxLayout* parent);
    void build_body(QBoxLayout* parent);
    void build_display(QBoxLayout* parent);
    void build_keypad(QBoxLayout* parent);
    void build_scientific_panel(QBoxLayout* parent);
    void build_history_panel(QBoxLayout* parent);
    void build_footer(QBoxLayout* parent);

    void preview();
    std::optional<Value> calculate();
    void clear_all();
    void copy_result();
    void setup_shortcuts();
    void apply_styles();

    void button_clicked(const QString& text);
    void insert(const QString& text);
    void toggle_sign();
    void memory_action(const QString& label);

    void add_history_row(const QString& expr, const QString& timestamp, const QString& result);
    void refresh_history();
    void clear_history();
    // The rows the panel shows, top to bottom (rows on their way out are not among them).
    QList<HistoryRow*> history_rows() const;

    QFrame* separator();

    void show_about();
    void show_settings();
    void show_help();

    // Remembers what the small line's tooltip explains: how the evaluator read `text`, and why
    // it failed if it did. The tooltip itself is built only when it is about to show, so a
    // keystroke reads the text once.
    // `place` is where the failure lies in `text`, in its code points, if it has one.
    void explain_reading(const QString& text, const QString& failure,
                         std::optional<Place> place = std::nullopt);
    QString reading_tooltip() const;
    // The shown result without grouping, "." as decimal point: exact digits for a whole
    // number, the shortest text that reads back as the same double for a real. Empty while
    // the large line shows "Hata".
    QString plain_result() const;

signals:
    // A calculation put a new text in the large line (screen readers hear it too).
    void result_shown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_memory_popup();
    // Numbers are cut in the middle, so both their ends show; messages at their end.
    void show_result(const QString& big, const QString& small, bool small_is_message);
    // A message, or a number ("= 2.469"), in the small line, without touching the large one.
    void show_message(const QString& message);
    void show_number(const QString& text);
    void order_history_tabs();
    void fit_minimum_size();
    void show_more_functions();
    std::optional<double> storable_in_memory(const Value& value);
    void show_result_menu(const QPoint& position);
    void announce_result();

    std::optional<Value> shown_value_ = Value(0); // what the large line shows; none for "Hata"
    QString reading_text_;
    QString reading_failure_;
    std::optional<Place> reading_place_;
    // Selects where a failed calculation's text went wrong (the cursor, for an empty place).
    void show_place(const Place& place);

    TypingForwarder* typing_ = nullptr;
    QPushButton* memory_view_key_ = nullptr;
    QPushButton* more_functions_key_ = nullptr;
};

} // namespace velkor
