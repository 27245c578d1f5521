#pragma once

#include "focus_button.h"

#include <QKeyEvent>
#include <QLabel>

// Small builders the window's regions share.
namespace velkor {

// `label` named for the style sheet. Plain text always: messages and history rows can quote
// what was typed, which must never be read as markup.
inline QLabel* named_label(QLabel* label, const QString& object_name,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    label->setObjectName(object_name);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

inline QLabel* named_label(const QString& text, const QString& object_name) {
    return named_label(new QLabel(text), object_name);
}

// The keys that open a focused control's menu as a right-click does.
inline bool is_menu_key(const QKeyEvent& key) {
    return key.key() == Qt::Key_Menu ||
           (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

inline FocusButton* pointing_button(const QString& caption, const QString& object_name,
                                    int minimum_height = 0) {
    auto* button = new FocusButton(caption);
    button->setObjectName(object_name);
    button->setCursor(Qt::PointingHandCursor);
    if (minimum_height > 0) button->setMinimumHeight(minimum_height);
    return button;
}

} // namespace velkor
