/*
 * Takes key presses from the watched controls before they handle them and hands over those that
 * belong to the field. The event filter asks belongs_to_field, which weighs the key against the
 * kind of control and how it got the focus; on a yes the field gets the focus, then the same
 * event. Otherwise the control handles the key as usual.
 */
#include "typing_forwarder.h"

#include "focus_button.h"
#include "typed_text.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace velkor {
namespace {

// Shift is let through, so Shift+Left on a key still extends the field's selection.
bool is_editing_key(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    default:
        return false;
    }
}

// Copy is left out: the window's own shortcut copies the result.
bool is_clipboard_key(const QKeyEvent& key) {
    return key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Undo) ||
           key.matches(QKeySequence::Redo) || key.matches(QKeySequence::SelectAll);
}

// A tab of a tab list (the mode strip) reached by the keyboard moves along its list by the
// arrows, Home and End; clicked, it passes them to the field as a clicked key does.
bool moves_along_tabs(const QObject* control) {
    const auto* button = qobject_cast<const FocusButton*>(control);
    if (!button || button->focused_by_mouse()) return false;
    const QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(const_cast<FocusButton*>(button));
    return accessible && accessible->role() == QAccessible::PageTab;
}

} // namespace

TypingForwarder::TypingForwarder(QLineEdit* field, QObject* parent)
    : QObject(parent), field_(field) {}

void TypingForwarder::watch(QObject* control) {
    control->installEventFilter(this);
}

bool TypingForwarder::belongs_to_field(const QObject* control, const QKeyEvent& key) const {
    const bool space = key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier;
    const bool combo = qobject_cast<const QComboBox*>(control);
    const bool deletes = key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
    // Backspace and Delete do nothing on a tab, so they still edit the field.
    if (is_editing_key(key) && !deletes && moves_along_tabs(control)) return false;
    if (combo || qobject_cast<const QAbstractSlider*>(control)) {
        // Controls of their own keep Space and their navigation; the list searches by letters.
        if (space || (is_editing_key(key) && !deletes)) return false;
        // Digits and operators typed on the list still reach the field.
        if (combo && is_typing(key) && key.text().front().isLetter()) return false;
    } else if (space) {
        // A clicked button types the space; the result label, being no button, keeps it.
        const auto* button = qobject_cast<const FocusButton*>(control);
        return button && button->focused_by_mouse();
    }
    return is_typing(key) || is_editing_key(key) || is_clipboard_key(key);
}

bool TypingForwarder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched == field_) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!belongs_to_field(watched, key)) return false;
    // This focus reason, unlike Tab's, does not select the whole text, which the key would then
    // replace.
    field_->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(field_, event);
    return true;
}

} // namespace velkor
