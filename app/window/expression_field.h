#pragma once

#include "result_continuation.h"

#include <QClipboard>
#include <QLineEdit>
#include <optional>

namespace velkor {

// The expression field. Clicking an on-screen key takes the focus; the field keeps its
// selection then, so that the key can replace or delete it.
class ExpressionField : public QLineEdit {
    Q_OBJECT
public:
    // Qt lays out the whole line on every keystroke: 0.12 s per key at 32 767 characters of
    // mixed scripts, under 3 ms at this length. No sensible expression is longer (the evaluator
    // takes 360 characters after normalising), so an edit that would pass it is refused whole:
    // cutting it short could leave a different, valid expression.
    static constexpr int MAX_TEXT_LENGTH = 1024;

    explicit ExpressionField(QWidget* parent = nullptr);

    // Edits made by the program (keys, memory, history, sign). They bypass the validator that
    // guards typing and pasting, so they check the limit themselves: an edit that would pass
    // it changes nothing, emits edit_refused and returns false.
    bool insert_checked(const QString& text);
    bool set_text_checked(const QString& text);

    // Marks the text as just calculated. Until the person edits it, moves its caret or
    // selects, input that needs a left operand goes on from it and anything else replaces it,
    // in one step that Ctrl+Z takes back.
    void set_calculated();
    void clear_calculated() { calculated_ = QString(); }
    bool just_calculated() const { return !calculated_.isNull() && text() == calculated_; }
    // A key's or a paste's text, by that rule; at the caret otherwise.
    bool insert_input(const QString& text);
    // Replaces the text just calculated, and keeps it so if the text comes back unchanged
    // (a history entry reused); at the caret otherwise.
    bool insert_anew(const QString& text);

    // Every paste (the keys, the middle button, the menu) comes here. Amounts copied from a
    // shop, a bank or a spreadsheet are cleaned first; the text as pasted stays one Ctrl+Z
    // away, unless it would not fit in the field. Right after a calculation a paste that begins
    // with an operator goes on from it, and any other replaces it.
    void paste_from(QClipboard::Mode mode);
    // What the last paste changed, while the field holds what it left; empty otherwise.
    QString paste_note() const;

signals:
    void edit_refused();

protected:
    bool event(QEvent* event) override;
    // Qt's own menu is English and light: the field's is Turkish, in the popup look.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The numeric keypad's decimal key types the decimal comma of Turkish notation, whichever
    // of "." and "," the layout gives it ("." would read as a thousands mark).
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // QLineEdit joins an insert to the typing before it in one undo step.
    void end_undo_step();
    void insert_as_one_step(const QString& text);
    // Ends the calculated state; what `input` goes on to from that text, when it needs a left
    // operand.
    std::optional<ContinuedText> take_calculated(const QString& input);
    // The whole text replaced by `text` in one undo step, the caret at `cursor`.
    bool replace_calculated(const QString& text, qsizetype cursor);

    QString calculated_;     // the text at the last calculation, until the person touches it
    bool replacing_ = false; // the program's own selection and caret moves touch nothing
    QString pasted_result_;  // the field's text right after the last cleaned paste
    QString paste_note_;
};

} // namespace velkor
