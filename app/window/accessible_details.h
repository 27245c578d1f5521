#pragma once

#include <QAccessible>
#include <functional>

class QWidget;

namespace velkor {

// Gives `widget` another accessible role, and optionally a description built only when a screen
// reader asks for it: a description that would cost work on every keystroke to keep current.
// A label keeps its text as its name.
void set_accessible_details(QWidget* widget, QAccessible::Role role,
                            std::function<QString()> description = {});

} // namespace velkor
