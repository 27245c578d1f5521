/*
 * Leaves the full text in QLabel and cuts it to the current contents width on each paint and each
 * is_elided() call, so a resize needs no stored cut text updated.
 */
#include "elided_label.h"

#include <QPainter>
#include <QStyle>

namespace velkor {

ElidedLabel::ElidedLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(text, parent), mode_(mode) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    // One "…" plus the side margins is the width floor, so a layout may shrink the label far below
    // its text.
    return {fontMetrics().horizontalAdvance(u'…') + m.left() + m.right(), full.height()};
}

QString ElidedLabel::shown_text() const {
    return fontMetrics().elidedText(text(), mode_, contentsRect().width());
}

bool ElidedLabel::is_elided() const {
    return shown_text() != text();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          shown_text(), foregroundRole());
}

} // namespace velkor
