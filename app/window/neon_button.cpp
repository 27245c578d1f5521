/*
 * Sets up a calculator key's size, font and cursor, and the object name that ties it to the style
 * sheet.
 */
#include "neon_button.h"

#include "look.h"

namespace velkor {

NeonButton::NeonButton(const QString& text, const QString& kind, QWidget* parent)
    : FocusButton(text, parent), kind(kind) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(42);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(QFont(FONT_FAMILY, 11, QFont::Bold));
    if (kind == u"equal") set_focus_colour(FOCUS_OUTLINE_ON_CYAN, 3);
    // The kind "operator" gives btn_operator, so a new kind needs its own rule in the sheet.
    setObjectName(QStringLiteral("btn_") + kind);
}

void NeonButton::set_spoken_name(const QString& name) {
    setAccessibleName(name);
    setToolTip(name);
}

} // namespace velkor
