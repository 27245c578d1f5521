#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QMenu;
class QPoint;
class QWidget;

// The neon look in one place: the window's sheet, the sheets of the windows it opens (popups,
// menus and message boxes are windows of their own, out of the sheet's reach), and the colours
// and font the code paints with outside them.
namespace velkor {

extern const char* const STYLE_SHEET;
// The window's one sheet: STYLE_SHEET and the compact layout's rules, which select only once
// the central widget's "compact" property is true, so a small screen needs no second sheet.
QString window_style_sheet();
// The object names those rules select: the widgets to polish again when the property is set.
QStringList compact_object_names();

// A keyboard focus outline: cyan, and on the cyan "=" key a dark ring inside its edge
// (contrast above 3:1 with what is on either side of it).
inline const QColor FOCUS_OUTLINE{0x2b, 0xd8, 0xff};
inline const QColor FOCUS_OUTLINE_ON_CYAN{0x03, 0x07, 0x12};
// Tooltips are windows of their own: the same dark colours as the popups.
inline const QColor TOOLTIP_BASE{0x0a, 0x18, 0x30};
inline const QColor TOOLTIP_TEXT{0xf3, 0xf7, 0xff};
inline const QString FONT_FAMILY = QStringLiteral("Segoe UI");
// A monochrome font with "🗑", named so that the colour emoji font is never reached: that one
// took a twentieth of the start-up's instructions for one glyph and ignores the sheet's colours.
inline const QString SYMBOL_FAMILY = QStringLiteral("Symbola");

QString popup_style();
// The theme combo's list: the sheet styles the closed combo only, so the open list would fall
// back to light colours under a near-white text.
QString combo_list_style();
QString dialog_style();

// The cyan frame a focused control draws itself where the sheet has no focus rule for it.
void draw_focus_frame(QWidget* widget);

// A menu in the popup look that deletes itself once closed, named for screen readers (which
// otherwise speak the window as it opens). A copy made from it is confirmed to them.
QMenu* popup_menu(QWidget* parent, const QString& object_name, const QString& accessible_name);
// Shows `menu` at `global_position`. Opened by the keyboard, its first item takes the focus, as
// desktop menus do, so that a screen reader hears the menu and that item (not the window behind
// it) and Return chooses at once; a click leaves none marked.
void show_popup(QMenu* menu, const QPoint& global_position, bool by_keyboard);

} // namespace velkor
