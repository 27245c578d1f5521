#pragma once

#include "display_result.h"
#include "elided_label.h"
#include "expression_field.h"
#include "history_entry.h"
#include "readable_expression.h"
#include "value.h"

#include <QMainWindow>
#include <deque>
#include <optional>

class QMenu;
class QTimer;
class QBoxLayout;
class QComboBox;
class QFrame;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velkor {

class HistoryRecall;
class HistoryRow;
class Announcer;
class ReadingNotice;
class TypingForwarder;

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
    // From the history: right after Return it replaces the text just calculated.
    void insert_from_history(const QString& text);
    void toggle_sign();
    void memory_action(const QString& label);

    void add_history_row(const QString& expr, const QString& timestamp, const QString& result);
    void refresh_history();
    void clear_history();
    // Every entry of the session as a table on the clipboard ("Tüm geçmişi kopyala").
    void copy_history();
    // The rows the panel shows, top to bottom (rows on their way out are not among them).
    QList<HistoryRow*> history_rows() const;

    QFrame* separator();
    bool compact() const { return compact_; }

    void show_about();
    void show_settings();
    void show_help();

    // What the small line's tooltip, its accessible description and the reading notice
    // explain: how the evaluator read `text` (the field's text as it stands), why it failed if
    // it did and where (code points of `text`), and the result the small line shows for it.
    struct Explanation {
        QString text;
        QString failure = {};
        std::optional<Place> place = std::nullopt;
        std::optional<DisplayResult> result = std::nullopt;
    };
    // Remembers it; the tooltip and the description are built only when they are about to be
    // shown, so a keystroke reads the text once. Opens or closes the notice.
    void explain(Explanation explanation);
    QString reading_tooltip() const;
    // Its lines whole, as they are said.
    QStringList reading_lines() const;
    // What the small line's accessible description says besides "Ön izleme": the "Yorumlanan"
    // line the tooltip opens with, doubtful readings, the other reading, the digits the display
    // hides.
    QStringList reading_notes() const;
    // The shown result without grouping, "." as decimal point, as the large line shows it
    // (whole numbers with all their digits). Empty while the large line shows "Hata".
    QString plain_result() const;
    // The same as the double's shortest round-trip text ("0.30000000000000004").
    QString raw_result() const;
    // The note beside the small line, or none while it is closed or stepped aside for want of
    // room.
    QString notice_text() const;

signals:
    // A calculation put a new text in the large line (screen readers hear it too).
    void result_shown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Puts `text` in the field by `how` (ExpressionField's insert_input or insert_anew), then
    // gives the field the focus.
    void insert_by(const QString& text, bool (ExpressionField::*how)(const QString&));
    // The tooltip of these lines: each no wider than the window, typed text never markup.
    QString tooltip_of(QStringList lines) const;
    void show_memory_popup();
    // Numbers are cut in the middle, so both their ends show; messages at their end.
    void show_result(const QString& big, const QString& small, bool small_is_message);
    // A message, or a number ("= 2.469"), in the small line, without touching the large one.
    void show_message(const QString& message);
    void show_number(const QString& text);
    void order_history_tabs();
    void show_history_menu(const QPoint& global_position, bool by_keyboard);
    void add_copy_history(QMenu* menu);
    void fit_minimum_size();
    // Tightens the layout when the screen is smaller than the window's minimum.
    void fit_screen();
    void show_more_functions();
    std::optional<double> storable_in_memory(const Value& value);
    void track_whole_memory(const QString& label, const Value& value, double held);
    void show_result_menu(const QPoint& position, bool by_keyboard);
    void announce_result();

    std::optional<Value> shown_value_ = Value(0); // what the large line shows; none for "Hata"
    Explanation explained_;
    // Selects where a failed calculation's text went wrong, the cursor at its start so that a
    // long text scrolls to it (the cursor alone, for an empty place).
    void show_place(const Place& place);
    QStringList notes_of(const Reading& reading) const;
    // The notice opens when a text turns doubtful, a new doubt joins, a value is first shown
    // as 0, or a paste was cleaned, and closes when that ends or on Escape; until then it follows
    // the text.
    enum class NoticeCause { None, Doubt, HiddenValue, Pasted };
    void update_notice();
    void close_notice();
    void show_notice(NoticeCause cause, Reading& doubts);
    // The open notice is said once the text stops changing, or at Return: said as it opens,
    // it would speak the reading of a half-typed number.
    void say_notice_later();
    void say_notice();
    ReadingNotice* notice_ = nullptr;
    QTimer* notice_pause_ = nullptr;
    Announcer* announcer_ = nullptr;
    NoticeCause notice_cause_ = NoticeCause::None;
    // The doubts an Escape closed the notice on, by kind and place: one of them opens it no
    // more; a doubt not among them opens it again.
    QList<std::pair<DoubtKind, std::size_t>> doubts_closed_;

    TypingForwarder* typing_ = nullptr;
    std::size_t history_size_shown_ = 0; // entries of `history` at the panel's last refresh
    HistoryRecall* recall_ = nullptr;
    QString shown_typed_;  // the text of the calculation the large line shows
    bool compact_ = false; // tightened to fit a small screen
    // The exact sum of the whole numbers stored and the double `memory` became with it (which
    // may have lost digits); none once a real number was stored.
    struct WholeMemory {
        mpz_class exact;
        double held = 0.0;
    };
    std::optional<WholeMemory> memory_whole_ = WholeMemory{};
    QPushButton* memory_view_key_ = nullptr;
    QPushButton* more_functions_key_ = nullptr;
};

} // namespace velkor
