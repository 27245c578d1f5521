/*
 * Watches the field's key presses and replaces its text with history entries, index 0 being the
 * newest. A recall lasts while the field still holds exactly what show put there, so edits need no
 * tracking of their own. The history belongs to the caller and must outlive this object.
 */
#include "history_recall.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace velkor {

HistoryRecall::HistoryRecall(QLineEdit* field, const std::deque<HistoryEntry>* history,
                             QObject* parent)
    : QObject(parent), field_(field), history_(history) {
    field_->installEventFilter(this);
}

void HistoryRecall::calculated(const QString& text) {
    // A new entry at the front shifts the others, so the old index would point at the wrong one.
    index_ = -1;
    calculated_ = text;
}

void HistoryRecall::reset() {
    index_ = -1;
}

// An edit since the recall showed its text has ended it.
bool HistoryRecall::recalling() const {
    // The bounds test covers a history that shrank since the last step.
    return index_ >= 0 && index_ < qsizetype(history_->size()) && field_->text() == shown_;
}

bool HistoryRecall::may_start() const {
    const QString text = field_->text();
    const bool at_end = !field_->hasSelectedText() && field_->cursorPosition() == text.size();
    return text.isEmpty() || at_end || text == calculated_;
}

bool HistoryRecall::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool up = key->key() == Qt::Key_Up;
    if (!up && key->key() != Qt::Key_Down) return false;
    // The keypad modifier is tolerated; with Shift, Ctrl or Alt the key goes on to the field.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!recalling()) {
        if (!up || !may_start()) return false;
        index_ = -1;
        draft_ = field_->text();
    }
    // At the oldest entry a further Up changes nothing but is still consumed.
    if (step(up)) return true;
    if (!up && index_ >= 0) { // past the newest: back to the text being typed
        index_ = -1;
        show(draft_);
    }
    return true;
}

bool HistoryRecall::step(bool older) {
    const QString current = field_->text().trimmed();
    // From -1, Up tries entry 0; if that equals the field's trimmed text, entry 1 is next.
    for (qsizetype i = index_ + (older ? 1 : -1); i >= 0 && i < qsizetype(history_->size());
         i += older ? 1 : -1) {
        const QString& expression = (*history_)[std::size_t(i)].expression;
        if (expression == current) continue;
        index_ = i;
        show(expression);
        return true;
    }
    return false;
}

// Through the undo stack (the whole text replaced), so Ctrl+Z brings back what was there.
void HistoryRecall::show(const QString& text) {
    // recalling compares the field with this value, so it must match what is inserted.
    shown_ = text;
    field_->selectAll();
    field_->insert(text);
}

} // namespace velkor
