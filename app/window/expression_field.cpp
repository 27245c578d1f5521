#include "expression_field.h"

#include "look.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

namespace velkor {
namespace {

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

} // namespace

ExpressionField::ExpressionField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new LengthLimit(this));
}

bool ExpressionField::insert_checked(const QString& text) {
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
    setText(text);
    return true;
}

bool ExpressionField::event(QEvent* event) {
    // With nothing selected the Copy key is not the field's: the window copies the result.
    if (event->type() == QEvent::ShortcutOverride && !hasSelectedText() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->ignore();
        return true;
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
        !QGuiApplication::clipboard()->text().isEmpty(), &QLineEdit::paste);
    add(QStringLiteral("Sil"), QKeySequence::Delete, selected, &QLineEdit::del);
    menu->addSeparator();
    add(QStringLiteral("Tümünü seç"), QKeySequence::SelectAll,
        !text().isEmpty() && selectedText() != text(), &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}

void ExpressionField::keyPressEvent(QKeyEvent* event) {
    const bool keypad_decimal = (event->modifiers() & Qt::KeypadModifier) &&
                                (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (!keypad_decimal) return QLineEdit::keyPressEvent(event);
    insert_checked(QStringLiteral(","));
    event->accept();
}

void ExpressionField::focusOutEvent(QFocusEvent* event) {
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
