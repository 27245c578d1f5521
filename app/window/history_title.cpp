/*
 * Turns a right-click and the menu keys on the focused title into one signal that carries a global
 * position and whether the keyboard asked. No menu is built here.
 */
#include "history_title.h"

#include "look.h"
#include "widget_helpers.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace velkor {

HistoryTitle::HistoryTitle(const QString& text, QWidget* parent) : QLabel(text, parent) {
    named_label(this, QStringLiteral("historyTitle"));
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("İşlem Geçmişi"));
    setAccessibleDescription(QStringLiteral("Menü tuşu geçmişin menüsünü açar"));
}

void HistoryTitle::contextMenuEvent(QContextMenuEvent* event) {
    const bool by_key = event->reason() == QContextMenuEvent::Keyboard;
    // With the keyboard there is no useful mouse position, so the menu hangs from the title's
    // bottom left corner.
    emit menu_requested(by_key ? mapToGlobal(rect().bottomLeft()) : event->globalPos(), by_key);
}

void HistoryTitle::keyPressEvent(QKeyEvent* event) {
    if (!is_menu_key(*event)) return QLabel::keyPressEvent(event);
    emit menu_requested(mapToGlobal(rect().bottomLeft()), true);
}

void HistoryTitle::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) draw_focus_frame(this);
}

} // namespace velkor
