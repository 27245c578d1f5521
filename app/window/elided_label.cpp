/*
 * Fits a text that is too wide for its label by shrinking the font down to a set scale, and cuts
 * the text if that is not enough. shown_font() picks the size and shown_text() cuts for that font;
 * painting, drawn_rect() and the tooltip all go through them, so they agree on what is visible.
 * Both measure afresh against the current contents rectangle at each call.
 */
#include "elided_label.h"

#include "look.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <cmath>
#include <optional>

namespace velkor {

ElidedLabel::ElidedLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(text, parent), mode_(mode) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::set_elide_mode(Qt::TextElideMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    update();
}

void ElidedLabel::set_smallest_scale(qreal scale) {
    smallest_scale_ = std::clamp(scale, 0.1, 1.0);
    update();
}

// Wide enough for the ellipsis alone, so a layout may squeeze the label far below its text; the
// height stays that of the unshrunk font.
QSize ElidedLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(u'…') + m.left() + m.right(), full.height()};
}

QFont ElidedLabel::shown_font() const {
    QFont shown = font();
    if (smallest_scale_ >= 1.0) return shown;
    const qreal needed = fontMetrics().horizontalAdvance(text());
    const qreal room = contentsRect().width();
    if (needed <= room || needed <= 0) return shown;
    // A text 400 wide in a room of 300 gives 0.75, so 32 px becomes 24. Sizes are rounded down,
    // points to quarters (7.7 becomes 7.5), so rounding does not enlarge the text again.
    const qreal scale = std::max(smallest_scale_, room / needed);
    // Pixel sizes from the sheet; point sizes otherwise.
    if (shown.pixelSize() > 0)
        shown.setPixelSize(std::max(1, int(std::floor(shown.pixelSize() * scale))));
    else
        shown.setPointSizeF(std::max(1.0, std::floor(shown.pointSizeF() * scale * 4) / 4));
    return shown;
}

QString ElidedLabel::shown_text() const {
    return shown_text(shown_font());
}

std::optional<QString> cut_at_groups(const QFontMetrics& metrics, const QString& text, int width) {
    const QStringList groups = text.split(u'.');
    if (groups.size() < 3) return std::nullopt;
    const auto candidate = [&groups](qsizetype kept) {
        const qsizetype head = (kept + 1) / 2;
        return groups.mid(0, head).join(u'.') + u'…' +
               groups.mid(groups.size() - (kept - head)).join(u'.');
    };
    // The most groups that fit, found by halving: a long result has hundreds of them.
    qsizetype low = 2;
    qsizetype high = groups.size() - 1;
    if (metrics.horizontalAdvance(candidate(low)) > width) return std::nullopt;
    while (low < high) {
        // Rounded up so that low = middle moves on: with low 2 and high 3, rounding down would
        // test 2 forever. candidate(low) fits at every turn.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(candidate(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return candidate(low);
}

QString ElidedLabel::shown_text(const QFont& font) const {
    const QFontMetrics metrics(font);
    const int width = contentsRect().width();
    if (mode_ == Qt::ElideMiddle && metrics.horizontalAdvance(text()) > width)
        if (auto cut = cut_at_groups(metrics, text(), width)) return *std::move(cut);
    return metrics.elidedText(text(), mode_, width);
}

// Keep the font, rectangle and alignment the same as in paintEvent(), or the result no longer
// matches what is drawn.
QRect ElidedLabel::drawn_rect() const {
    const QFont font = shown_font();
    return style()->itemTextRect(QFontMetrics(font), contentsRect(), int(alignment()), isEnabled(),
                                 shown_text(font));
}

bool ElidedLabel::is_elided() const {
    return shown_text() != text();
}

bool ElidedLabel::event(QEvent* event) {
    // The whole text, when it is cut and the label has no tooltip of its own.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && is_elided()) {
        // Rich text wraps; a break may fall after each group of digits.
        QString tip = text().toHtmlEscaped().replace(u'.', QStringLiteral(".\u200b"));
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           QStringLiteral("<p>") + tip + QStringLiteral("</p>"), this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = shown_font();
    painter.setFont(font);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          shown_text(font), foregroundRole());
    // A widget takes one active painter at a time, so this one ends before the frame is drawn.
    painter.end();
    if (hasFocus()) draw_focus_frame(this); // the sheet has no focus rule for labels
}

} // namespace velkor
