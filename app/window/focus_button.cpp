/*
 * Draws a rounded outline over the styled button while it has the focus, unless a click gave it.
 * focusInEvent keeps that origin in a flag, which paintEvent reads.
 */
#include "focus_button.h"

#include "look.h"

#include <QFocusEvent>
#include <QPainter>

namespace velkor {

FocusButton::FocusButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), focus_colour_(FOCUS_OUTLINE) {}

void FocusButton::focusInEvent(QFocusEvent* event) {
    // Focus coming back with the window (after a dialog or a popup) keeps what gave it first.
    if (event->reason() == Qt::MouseFocusReason)
        focused_by_mouse_ = true;
    else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        focused_by_mouse_ = false;
    QPushButton::focusInEvent(event);
}

void FocusButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus() || focused_by_mouse_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focus_colour_, 2));
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on its path, so 1 keeps it inside the widget; an inset of 3 gives
    // edge 4 and radius 5.
    const qreal edge = 1 + focus_inset_;
    painter.drawRoundedRect(QRectF(rect()).adjusted(edge, edge, -edge, -edge), 8 - focus_inset_,
                            8 - focus_inset_);
}

} // namespace velkor
