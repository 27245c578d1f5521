#pragma once

#include <QString>

// Popups, menus and message boxes are windows of their own: the window's sheet does not reach
// them all, so they carry these, in the same colours.
namespace velkor {

inline QString popup_style() {
    return QStringLiteral("QMenu { background: #0a1830; color: #f3f7ff;"
                          " border: 1px solid #2bd8ff; padding: 8px 12px;"
                          " font-size: 13px; font-weight: 700; }"
                          "QLabel#memoryValue { background: transparent; color: #93d9ff;"
                          " padding: 6px 16px; font-size: 13px; font-weight: 700; }"
                          "QMenu::item { padding: 6px 16px; border-radius: 6px; }"
                          "QMenu::item:selected { background: #153458; color: #21d9ff; }");
}

// The theme combo's list: the sheet styles the closed combo only, so the open list would fall
// back to light colours under a near-white text.
inline QString combo_list_style() {
    return QStringLiteral("QComboBoxPrivateContainer { background: #0a1830;"
                          " border: 1px solid #2bd8ff; }"
                          "QAbstractItemView { background: #0a1830; color: #f3f7ff;"
                          " border: none; outline: 0; padding: 2px;"
                          " selection-background-color: #153458; selection-color: #21d9ff; }"
                          "QAbstractItemView::item { min-height: 26px; padding: 0px 8px; }");
}

inline QString dialog_style() {
    return QStringLiteral("QMessageBox { background: #071123; }"
                          "QMessageBox QLabel { color: #f3f7ff; font-size: 13px; }"
                          "QMessageBox QPushButton { background: #0e2447; color: #49b7ff;"
                          " border: 1px solid #1e5aa0; border-radius: 8px; padding: 6px 18px;"
                          " min-width: 64px; font-weight: 700; }"
                          "QMessageBox QPushButton:hover { background: #153865;"
                          " border-color: #2bd8ff; }");
}

} // namespace velkor
