/*
 * Applies the style sheet to the window, then recolours tooltips application-wide through
 * QToolTip's palette, keeping its other colours.
 */
#include "velkor_calculator.h"

#include "look.h"

#include <QToolTip>

namespace velkor {

void VelkorCalculator::apply_styles() {
    setStyleSheet(QString::fromUtf8(STYLE_SHEET));
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, TOOLTIP_BASE);
    tips.setColor(QPalette::ToolTipText, TOOLTIP_TEXT);
    QToolTip::setPalette(tips);
}

} // namespace velkor
