#pragma once

#include "value.h"

#include <QMainWindow>
#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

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
    std::vector<HistoryEntry> history; // newest first
    const QString angle_mode = QStringLiteral("DEG");

    QLineEdit* expression = nullptr;
    QLabel* result_label = nullptr;
    QLabel* sub_result = nullptr;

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

    void refresh_history();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_memory_popup();
    void show_more_functions();
    std::optional<double> storable_in_memory(const Value& value);

    QPushButton* memory_view_key_ = nullptr;
    QPushButton* more_functions_key_ = nullptr;
};

} // namespace velkor
