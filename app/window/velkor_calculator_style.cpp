#include "velkor_calculator.h"

#include "look.h"

#include <QApplication>
#include <QToolTip>

namespace velkor {

void VelkorCalculator::apply_styles() {
    setStyleSheet(window_style_sheet());
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, TOOLTIP_BASE);
    tips.setColor(QPalette::ToolTipText, TOOLTIP_TEXT);
    QToolTip::setPalette(tips);
    // A tooltip of a widget under a style sheet is polished by the sheet, which gives it the
    // application's palette for its class: that one must be dark too.
    QApplication::setPalette(tips, "QTipLabel");
}

} // namespace velkor
