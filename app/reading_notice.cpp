#include "reading_notice.h"

#include "accessible_details.h"

#include <QEvent>
#include <algorithm>

namespace velkor {

ReadingNotice::ReadingNotice(QLabel* anchor, QWidget* ceiling)
    : QLabel(anchor->parentWidget()), anchor_(anchor), ceiling_(ceiling) {
    setObjectName(QStringLiteral("readingNotice"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Screen readers announce an alert when it shows.
    set_accessible_details(this, QAccessible::AlertMessage);
    hide();
    anchor->installEventFilter(this);
    ceiling->installEventFilter(this);
}

void ReadingNotice::show_note(const QString& text) {
    if (text != this->text()) setText(text);
    place();
    if (!isVisible()) {
        raise();
        show();
    }
}

bool ReadingNotice::eventFilter(QObject*, QEvent* event) {
    if (isVisible() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) place();
    return false;
}

// Left of the small line's text, bottom to bottom, as wide as its text or as the free part of
// the line allows; its height is what the wrapped text needs, up to the top of the large line.
void ReadingNotice::place() {
    const QRect line = anchor_->geometry();
    constexpr int GAP = 12;
    const int room = line.width() - anchor_->fontMetrics().horizontalAdvance(anchor_->text()) - GAP;
    setWordWrap(false);
    const int natural = sizeHint().width();
    setWordWrap(true);
    const int width =
        std::min(natural, std::clamp(room, line.width() * 2 / 5, line.width() * 3 / 4));
    const int tallest = line.bottom() - ceiling_->geometry().top();
    const int height = std::min(heightForWidth(width), tallest);
    setGeometry(line.left(), line.bottom() - height + 1, width, height);
}

} // namespace velkor
