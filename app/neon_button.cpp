/*
 * Builds a calculator key with a fixed look and growth rules, names it after its kind, and uses
 * one text as both accessible name and tooltip.
 */
#include "neon_button.h"

namespace velkor {

NeonButton::NeonButton(const QString& text, const QString& kind, QWidget* parent)
    : FocusButton(text, parent), kind(kind) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(42);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(QFont(QStringLiteral("Segoe UI"), 11, QFont::Bold));
    setObjectName(QStringLiteral("btn_") + kind);
}

void NeonButton::set_spoken_name(const QString& name) {
    setAccessibleName(name);
    setToolTip(name);
}

} // namespace velkor
