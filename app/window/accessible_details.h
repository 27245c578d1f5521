#pragma once

#include <QAccessible>
#include <functional>

class QWidget;

namespace velkor {

// Gives `widget` another accessible role, and optionally a description built only when a screen
// reader asks for it: a description that would cost work on every keystroke to keep current.
// A label or a button keeps its text as its name.
void set_accessible_details(QWidget* widget, QAccessible::Role role,
                            std::function<QString()> description = {});

// Makes `widget` a page tab of a tab list for screen readers, selected or not.
void set_accessible_tab(QWidget* widget, bool selected);

} // namespace velkor
