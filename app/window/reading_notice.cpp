#include "reading_notice.h"

#include "accessible_details.h"

#include <QEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace velkor {

ReadingNotice::ReadingNotice(QLabel* anchor, QWidget* ceiling)
    : QFrame(anchor->parentWidget()), anchor_(anchor), ceiling_(ceiling) {
    setObjectName(QStringLiteral("readingNotice"));
    setFocusPolicy(Qt::NoFocus);
    // Orca speaks a notification when it shows, with the whole note (an alert inside the
    // window it would pass over in silence).
    set_accessible_details(this, QAccessible::Notification);
    hide();
    anchor->installEventFilter(this);
    ceiling->installEventFilter(this);
}

void ReadingNotice::show_note(const QString& text) {
    if (text != note_) {
        note_ = text;
        setAccessibleName(text);
    }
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

// A text's width from the advances of its characters: no shaping (which costs tens of
// thousands of instructions a call), and close enough for the Latin text of a note.
int ReadingNotice::advance(QStringView text) const {
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    for (const QChar c : text)
        width += c.isSurrogate() ? metrics.averageCharWidth() / 2 : metrics.horizontalAdvance(c);
    return width;
}

// One paragraph broken at spaces into lines of at most `width` pixels; the last paragraphs laid
// out are kept, as the note's first line seldom changes while typing.
const ReadingNotice::LaidOut& ReadingNotice::lines_of(const QString& paragraph, int width) const {
    for (const LaidOut& done : laid_out_)
        if (done.paragraph == paragraph && done.width == width) return done;
    LaidOut& done = laid_out_[next_slot_];
    next_slot_ = (next_slot_ + 1) % laid_out_.size();
    done = {paragraph, width, {}, 0};
    const int space = advance(u" ");
    QString line;
    int line_width = 0;
    for (const QString& word : paragraph.split(u' ')) {
        const int word_width = advance(word);
        if (!line.isEmpty() && line_width + space + word_width > width) {
            done.lines.append(line);
            done.widest = std::max(done.widest, line_width);
            line.clear();
            line_width = 0;
        }
        line_width += (line.isEmpty() ? 0 : space) + word_width;
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    done.lines.append(line);
    done.widest = std::max(done.widest, line_width);
    return done;
}

// The note in lines of at most `width` pixels, at most `most` of them (the last cut with "…"
// when more would be needed), and the width of the widest.
std::pair<QString, int> ReadingNotice::wrapped(int width, int most) const {
    QStringList lines;
    int widest = 0;
    for (const QString& paragraph : note_.split(u'\n')) {
        const LaidOut& done = lines_of(paragraph, width);
        lines.append(done.lines);
        widest = std::max(widest, done.widest);
    }
    if (lines.size() > most) {
        lines.resize(std::max(1, most));
        lines.back() =
            fontMetrics().elidedText(lines.back() + QStringLiteral(" …"), Qt::ElideRight, width);
    }
    return {lines.join(u'\n'), std::min(widest, width)};
}

// Left of the small line's text, bottom to bottom, no wider than the free part of the line and
// its text; as tall as its lines, up to the top of the large line.
void ReadingNotice::place() {
    ensurePolished();
    const QMargins frame = contentsMargins(); // the sheet's border and padding
    const QRect line = anchor_->geometry();
    constexpr int GAP = 12;
    const int room = line.width() - anchor_->fontMetrics().horizontalAdvance(anchor_->text()) - GAP;
    const int widest = std::max(room, line.width() * 2 / 5) - frame.left() - frame.right();
    const int tallest = line.bottom() - ceiling_->geometry().top() - frame.top() - frame.bottom();
    const int spacing = fontMetrics().lineSpacing();
    const auto [shown, text_width] = wrapped(widest, std::max(1, tallest / spacing));
    if (shown != shown_) {
        shown_ = shown;
        update();
    }
    const int width = text_width + frame.left() + frame.right() + 2; // room for kerning
    const int height = int(shown.count(u'\n') + 1) * spacing + frame.top() + frame.bottom();
    setGeometry(line.left(), line.bottom() - height + 1, width, height);
}

void ReadingNotice::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the sheet's background and border
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shown_);
}

} // namespace velkor
