#include "reading_notice.h"

#include "accessible_details.h"
#include "elided_label.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace velkor {
namespace {

constexpr int GAP = 12; // between the note and the lines' texts
// Past this many characters a line's text takes all the room there is anyway.
constexpr qsizetype MEASURED_CHARACTERS = 120;

} // namespace

ReadingNotice::ReadingNotice(ElidedLabel* small_line, ElidedLabel* large_line)
    : QFrame(small_line->parentWidget()), small_line_(small_line), large_line_(large_line) {
    setObjectName(QStringLiteral("readingNotice"));
    setFocusPolicy(Qt::NoFocus);
    // Orca speaks a notification when it shows, with the whole note (an alert inside the
    // window it would pass over in silence).
    set_accessible_details(this, QAccessible::Notification);
    hide();
    small_line->installEventFilter(this);
    large_line->installEventFilter(this);
}

void ReadingNotice::show_note(const QString& text, const QString& cut_form) {
    if (text != note_ || cut_form != cut_form_) {
        note_ = text;
        cut_form_ = cut_form;
        shown_for_ = {-1, -1};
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

void ReadingNotice::hideEvent(QHideEvent* event) {
    reserve(0);
    QFrame::hideEvent(event);
}

// A text's width from the advances of its characters: no shaping (which costs tens of
// thousands of instructions a call), and close enough for the Latin text of a note.
int ReadingNotice::advance(const QFontMetrics& metrics, QStringView text) {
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
    const QFontMetrics metrics = fontMetrics();
    const int space = advance(metrics, u" ");
    QString line;
    int line_width = 0;
    for (const QString& word : paragraph.split(u' ')) {
        const int word_width = advance(metrics, word);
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

// `note` in lines of at most `width` pixels, at most `most` of them, and the widest line's
// width. Past `most` lines the earlier paragraphs give up their last lines first, so that each
// later one keeps its first line, and the last its first `last_wants`; a paragraph cut short
// ends with "…".
std::pair<QString, int> ReadingNotice::fitted(const QString& note, int width, int most,
                                              int last_wants) const {
    std::vector<const LaidOut*> parts;
    for (const QString& paragraph : note.split(u'\n'))
        parts.push_back(&lines_of(paragraph, width));
    QStringList lines;
    int widest = 0;
    int room = std::max(1, most);
    bool cut = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int later = i + 1 == parts.size() ? 0 : int(parts.size() - 2 - i) + last_wants;
        const int has = int(parts[i]->lines.size());
        const int keep = room <= 0 ? 0 : std::min(has, std::max(1, room - later));
        if (keep == 0) {
            cut = true;
            break;
        }
        lines.append(parts[i]->lines.mid(0, keep));
        if (keep < has) lines.back() += QStringLiteral(" …");
        widest = std::max(widest, parts[i]->widest);
        room -= keep;
    }
    if (cut && !lines.back().endsWith(u'…')) lines.back() += QStringLiteral(" …");
    const QFontMetrics metrics = fontMetrics();
    for (QString& line : lines)
        if (line.endsWith(u'…') && advance(metrics, line) > width)
            line = metrics.elidedText(line, Qt::ElideRight, width);
    return {lines.join(u'\n'), std::min(widest, width)};
}

std::pair<QString, int> ReadingNotice::wrapped(int width, int most) const {
    int needed = 0;
    for (const QString& paragraph : note_.split(u'\n'))
        needed += int(lines_of(paragraph, width).lines.size());
    if (needed <= most || cut_form_.isEmpty()) return fitted(note_, width, most, 1);
    // The cut form's last paragraph keeps the lines up to its value's end, "…: ".
    const QStringList& last = lines_of(cut_form_.section(u'\n', -1), width).lines;
    int wants = 1;
    while (wants < last.size() && !last[wants - 1].contains(u':'))
        ++wants;
    return fitted(cut_form_, width, most, wants);
}

// Left in the two result lines, bottom to bottom: as wide as the room their texts leave (half
// the lines at least, so that a long result shrinks rather than the note becoming a column),
// as tall as its lines, up to the top of the large line.
void ReadingNotice::place() {
    ensurePolished();
    const QMargins frame = contentsMargins(); // the sheet's border and padding
    const QRect small = small_line_->geometry();
    const QRect large = large_line_->geometry();
    const int full = std::min(small.width(), large.width());
    int needed = 0;
    for (const ElidedLabel* line : {small_line_, large_line_}) {
        const QString& text = line->text();
        needed = std::max(
            needed, text.size() > MEASURED_CHARACTERS ? full : advance(line->fontMetrics(), text));
    }
    const int room = std::clamp(full - needed - GAP, full / 2, std::max(full / 2, full - 4 * GAP));
    const int spacing = fontMetrics().lineSpacing();
    const int tallest = small.bottom() - large.top() + 1 - frame.top() - frame.bottom();
    const int widest = room - frame.left() - frame.right() - 2; // room for kerning
    const int most = std::max(1, tallest / spacing);
    if (shown_for_ != std::pair{widest, most}) {
        shown_for_ = {widest, most};
        auto [shown, text_width] = wrapped(widest, most);
        text_width_ = text_width;
        if (shown != shown_) {
            shown_ = std::move(shown);
            update();
        }
    }
    const int width = text_width_ + frame.left() + frame.right() + 2;
    const int height = int(shown_.count(u'\n') + 1) * spacing + frame.top() + frame.bottom();
    setGeometry(small.left(), small.bottom() - height + 1, width, height);
    reserve(width + GAP);
}

// Keeps the lines' texts right of the note.
void ReadingNotice::reserve(int width) {
    for (ElidedLabel* line : {small_line_, large_line_})
        line->set_reserved_left(width == 0 ? 0 : x() + width - line->x());
}

void ReadingNotice::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the sheet's background and border
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shown_);
}

} // namespace velkor
