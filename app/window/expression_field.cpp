/*
 * Applies edits to a one-line expression whole or refuses them, and treats text marked by
 * set_calculated as something to go on from or to replace. The mark is a copy of the text in
 * calculated_, which the signals wired in the constructor clear once the person touches the field.
 * Keys and pastes ask just_calculated first, then go through take_calculated and
 * replace_calculated or insert at the caret. A paste also records the text it will leave, by which
 * paste_note later decides whether its note still holds.
 */
#include "expression_field.h"

#include "look.h"
#include "pasted_amounts.h"
#include "result_continuation.h"
#include "typed_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QValidator>

namespace velkor {
namespace {

// QLineEdit asks about the text an edit would leave, and Invalid makes it drop that edit: 1024
// characters pass, 1025 change nothing.
class LengthLimit : public QValidator {
public:
    explicit LengthLimit(ExpressionField* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int&) const override {
        if (input.size() <= ExpressionField::MAX_TEXT_LENGTH) return Acceptable;
        emit field_->edit_refused();
        return Invalid;
    }

private:
    ExpressionField* field_;
};

// Ctrl+Y ("Yinele") beside the platform's Ctrl+Shift+Z.
bool is_redo_key(const QKeyEvent& key) {
    return key.matches(QKeySequence::Redo) ||
           (key.key() == Qt::Key_Y && key.modifiers() == Qt::ControlModifier);
}

// Backspace and Delete count too: at an end of the text they change nothing and send no signal,
// yet they end the calculated state.
bool moves_caret(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

} // namespace

ExpressionField::ExpressionField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new LengthLimit(this));
    const auto touched = [this] {
        // replace_calculated moves the caret and selects as well; without this guard its own moves
        // would clear the mark.
        if (!replacing_) clear_calculated();
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, touched);
    connect(this, &QLineEdit::selectionChanged, this, touched);
    // Typed and taken back, the text is the person's own, no longer the calculated one.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Not held off by replacing_: replacing "12" with "15" clears the mark, while "12" put
        // back over "12" keeps it.
        if (text != calculated_) clear_calculated();
    });
}

void ExpressionField::set_calculated() {
    calculated_ = text();
}

bool ExpressionField::insert_input(const QString& text) {
    if (!just_calculated()) return insert_checked(text);
    if (const auto continued = take_calculated(text))
        return replace_calculated(continued->text, continued->cursor);
    // take_calculated has already ended the calculated state here, so input that passes neither
    // test is inserted at the caret as ordinary typing.
    if (starts_new_calculation(text)) return replace_calculated(text, text.size());
    return insert_checked(text);
}

std::optional<ContinuedText> ExpressionField::take_calculated(const QString& input) {
    // The mark goes before the test, so it is gone even when nullopt comes back; the local copy
    // still holds the left operand.
    const QString calculated = std::exchange(calculated_, QString());
    if (!continues_result(input)) return std::nullopt;
    return continue_result(calculated, input);
}

bool ExpressionField::insert_anew(const QString& text) {
    if (!just_calculated()) return insert_checked(text);
    // Skips take_calculated, so calculated_ is still there to compare with when the same text
    // comes back.
    return replace_calculated(text, text.size());
}

bool ExpressionField::insert_checked(const QString& text) {
    // The insert replaces the selection, so its length comes off: with 1020 characters and 10 of
    // them selected, 14 more fit and 15 do not.
    if (this->text().size() - selectedText().size() + text.size() > MAX_TEXT_LENGTH) {
        emit edit_refused();
        return false;
    }
    insert(text);
    return true;
}

bool ExpressionField::set_text_checked(const QString& text) {
    if (text.size() > MAX_TEXT_LENGTH) {
        emit edit_refused();
        return false;
    }
    // setText also empties the undo history, so Ctrl+Z does not reach back past this text.
    setText(text);
    return true;
}

void ExpressionField::paste_from(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard still goes on when text is selected, since inserting nothing deletes the
    // selection.
    if (pasted.isEmpty() && !hasSelectedText()) return;
    const CleanedPaste cleaned = clean_paste(pasted);
    pasted_result_ = QString();
    if (just_calculated()) {
        // A blank paste returns before take_calculated, so the result stays marked.
        if (cleaned.text.trimmed().isEmpty()) return;
        if (const auto continued = take_calculated(cleaned.text)) {
            pasted_result_ = continued->text;
            paste_note_ = velkor::paste_note(cleaned.changes, false);
            replace_calculated(continued->text, continued->cursor);
            return;
        }
        selectAll(); // the paste takes the calculated text's place, in the steps below
    }
    if (cleaned.changes.isEmpty()) return insert_as_one_step(cleaned.text);
    // Two undo steps, the text as pasted and then its cleaning; one, when the text as pasted
    // would not fit.
    const bool pasted_fits =
        text().size() - selectedText().size() + pasted.size() <= MAX_TEXT_LENGTH;
    if (pasted_fits) {
        insert_as_one_step(pasted);
        setSelection(cursorPosition() - int(pasted.size()), int(pasted.size()));
    }
    // Known before the insert: the window asks for the note as the text changes.
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? selectionEnd() : from;
    // With "1+9" in the field and "9" selected, from is 2 and to is 3, so a cleaned "5" gives
    // "1+5". After the raw insert above, the selection is the pasted text itself.
    pasted_result_ = text().left(from) + cleaned.text + text().mid(to);
    paste_note_ = velkor::paste_note(cleaned.changes, pasted_fits);
    insert_as_one_step(cleaned.text);
}

QString ExpressionField::paste_note() const {
    // Comparing texts instead of keeping a flag lets the note go when the cleaning is undone and
    // come back when it is redone.
    return !pasted_result_.isNull() && text() == pasted_result_ ? paste_note_ : QString();
}

// QLineEdit::insert validates its result, so LengthLimit refuses a paste that is too long.
void ExpressionField::insert_as_one_step(const QString& text) {
    end_undo_step();
    insert(text);
    end_undo_step();
}

// A move of the cursor ends the step; the selection comes back as it was.
void ExpressionField::end_undo_step() {
    if (text().isEmpty()) return;
    const int start = selectionStart();
    const int length = selectionLength();
    const int cursor = cursorPosition();
    // The cursor has to really move, as setting it where it stands ends no step: from 3 it goes to
    // 2, from 0 to 1. An empty text has no second position, hence the early return.
    setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    // A cursor at the start means a selection made leftwards, which a negative length restores:
    // start 2 and length 3 become setSelection(5, -3).
    if (length == 0)
        setCursorPosition(cursor);
    else if (cursor == start)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}

bool ExpressionField::replace_calculated(const QString& text, qsizetype cursor) {
    if (text.size() > MAX_TEXT_LENGTH) {
        emit edit_refused();
        return false;
    }
    const QScopedValueRollback replacing(replacing_, true);
    end_undo_step(); // so one Ctrl+Z brings the calculated text back
    selectAll();
    insert(text);
    setCursorPosition(int(cursor));
    return true;
}

bool ExpressionField::event(QEvent* event) {
    // Qt sends this before it tries shortcuts: accepting claims the key for keyPressEvent,
    // ignoring leaves it to a shortcut. Returning true keeps QLineEdit from deciding otherwise.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // With nothing selected the Copy key is not the field's: the window copies the result.
        if (!hasSelectedText() && key->matches(QKeySequence::Copy)) {
            event->ignore();
            return true;
        }
        if (is_redo_key(*key)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void ExpressionField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = popup_menu(this, QStringLiteral("fieldMenu"), QStringLiteral("Düzenleme menüsü"));
    const bool selected = hasSelectedText();
    const auto add = [&](const QString& caption, QKeySequence::StandardKey keys, bool enabled,
                         auto slot) {
        QAction* action = menu->addAction(caption, this, slot);
        action->setShortcut(keys); // shown beside the caption; the field has the keys itself
        action->setEnabled(enabled);
    };
    add(QStringLiteral("Geri al"), QKeySequence::Undo, isUndoAvailable(), &QLineEdit::undo);
    add(QStringLiteral("Yinele"), QKeySequence::Redo, isRedoAvailable(), &QLineEdit::redo);
    menu->addSeparator();
    add(QStringLiteral("Kes"), QKeySequence::Cut, selected, &QLineEdit::cut);
    add(QStringLiteral("Kopyala"), QKeySequence::Copy, selected, &QLineEdit::copy);
    add(QStringLiteral("Yapıştır"), QKeySequence::Paste,
        !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { paste_from(QClipboard::Clipboard); });
    // Without a selection del would remove the character after the cursor, so the entry is enabled
    // only with one.
    add(QStringLiteral("Sil"), QKeySequence::Delete, selected, &QLineEdit::del);
    menu->addSeparator();
    add(QStringLiteral("Tümünü seç"), QKeySequence::SelectAll,
        !text().isEmpty() && selectedText() != text(), &QLineEdit::selectAll);
    show_popup(menu, event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
}

void ExpressionField::keyPressEvent(QKeyEvent* event) {
    const bool keypad_decimal = (event->modifiers() & Qt::KeypadModifier) &&
                                (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (keypad_decimal) {
        insert_input(QStringLiteral(","));
    } else if (event->matches(QKeySequence::Paste)) {
        paste_from(QClipboard::Clipboard);
    } else if (is_redo_key(*event)) {
        redo();
    } else if (just_calculated() && is_typing(*event)) {
        insert_input(event->text());
    } else {
        if (moves_caret(*event)) clear_calculated(); // also where the caret cannot move
        return QLineEdit::keyPressEvent(event);
    }
    event->accept();
}

void ExpressionField::mousePressEvent(QMouseEvent* event) {
    // A click where the caret already stands sends no signal, so the mark is cleared here.
    if (event->button() == Qt::LeftButton) clear_calculated();
    // The middle button pastes on release; its press would move the caret first.
    if (event->button() == Qt::MiddleButton && just_calculated()) return event->accept();
    QLineEdit::mousePressEvent(event);
}

void ExpressionField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return QLineEdit::mouseReleaseEvent(event);
    // With the selection gone, the paste goes in at the caret instead of replacing it.
    deselect();
    paste_from(QClipboard::Selection);
    event->accept();
}

void ExpressionField::focusOutEvent(QFocusEvent* event) {
    // Read before the base class runs, because QLineEdit can drop the selection as the focus
    // leaves.
    const int start = selectionStart();
    const int length = selectionLength();
    const int cursor = cursorPosition();
    QLineEdit::focusOutEvent(event);
    if (start < 0 || length == 0) return;
    // Restore the selection with the cursor where it was, at either end.
    if (cursor == start)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}

} // namespace velkor
