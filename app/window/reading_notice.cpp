#include "reading_notice.h"

#include "accessible_details.h"
#include "elided_label.h"

#include <QEvent>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <vector>

namespace velkor {
namespace {

// Past this many characters a line's text takes all the room there is anyway.
constexpr qsizetype MEASURED_CHARACTERS = 120;

} // namespace

ReadingNotice::ReadingNotice(ElidedLabel* small_line, ElidedLabel* large_line)
    : QFrame(small_line->parentWidget()), small_line_(small_line), large_line_(large_line) {
    setObjectName(QStringLiteral("readingNotice"));
    setFocusPolicy(Qt::NoFocus);
    // Read where it is, not spoken as it shows: the window says the note once the text is
    // finished.
    set_accessible_details(this, QAccessible::StaticText);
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

// The row is laid out again when the window's size changes: the note follows.
bool ReadingNotice::eventFilter(QObject*, QEvent* event) {
    if (isVisible() && event->type() == QEvent::Resize) place();
    return false;
}

void ReadingNotice::hideEvent(QHideEvent* event) {
    room_ = 0;
    QFrame::hideEvent(event);
}

// The note's own font, measured once per ASCII character: a note is laid out on every
// keystroke while it is open.
int ReadingNotice::note_width(QStringView text) const {
    if (ascii_advances_.front() < 0) {
        const QFontMetrics metrics = fontMetrics();
        for (std::size_t c = 0; c < ascii_advances_.size(); ++c)
            ascii_advances_[c] = metrics.horizontalAdvance(QChar(char16_t(c)));
    }
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < ascii_advances_.size())
            width += ascii_advances_[c.unicode()];
        else
            width += advance(fontMetrics(), text.mid(i, 1));
    }
    return width;
}

void ReadingNotice::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        ascii_advances_.fill(-1);
    QFrame::changeEvent(event);
}

// A text's width from the advances of its characters: no shaping (which costs tens of
// thousands of instructions a call), and close enough for the Latin text of a note.
int ReadingNotice::advance(const QFontMetrics& metrics, QStringView text) {
    int width = 0;
    for (const QChar c : text)
        width += c.isSurrogate() ? metrics.averageCharWidth() / 2 : metrics.horizontalAdvance(c);
    return width;
}

// One paragraph broken at spaces into lines of at most `width` pixels, up to one line more than
// `most` (which says that it goes on); the last paragraphs laid out are kept, as the note's
// first line seldom changes while typing.
const ReadingNotice::LaidOut& ReadingNotice::lines_of(const QString& paragraph, int width,
                                                      int most) const {
    for (const LaidOut& done : laid_out_)
        if (done.paragraph == paragraph && done.width == width && done.most == most) return done;
    LaidOut& done = laid_out_[next_slot_];
    next_slot_ = (next_slot_ + 1) % laid_out_.size();
    done = {paragraph, width, most, {}, 0};
    const int space = note_width(u" ");
    QString line;
    int line_width = 0;
    for (const QStringView word : QStringView(paragraph).tokenize(u' ')) {
        const int word_width = note_width(word);
        if (!line.isEmpty() && line_width + space + word_width > width) {
            done.lines.append(line);
            done.widest = std::max(done.widest, line_width);
            if (done.lines.size() > most) return done;
            line.clear();
            line_width = 0;
        }
        if (!line.isEmpty()) line += u' ';
        line_width += (line.isEmpty() ? 0 : space) + word_width;
        line += word;
    }
    done.lines.append(line);
    done.widest = std::max(done.widest, line_width);
    return done;
}

// `note` in lines of at most `width` pixels, at most `most` of them, and the widest line's
// width. Past `most` lines the earlier paragraphs give up their last lines first, so that each
// later one keeps its first line, the last only `last_wants` (0 or 1); a paragraph cut short
// ends with "…".
std::pair<QString, int> ReadingNotice::fitted(const QString& note, int width, int most,
                                              int last_wants) const {
    std::vector<LaidOut> parts; // copies: a later lookup may reuse the slot of an earlier one
    for (const QString& paragraph : note.split(u'\n'))
        parts.push_back(lines_of(paragraph, width, most));
    QStringList lines;
    int widest = 0;
    int room = std::max(1, most);
    bool cut = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int later = i + 1 == parts.size() ? 0 : int(parts.size() - 2 - i) + last_wants;
        const int has = int(parts[i].lines.size());
        const int keep = room <= 0 ? 0 : std::min(has, std::max(1, room - later));
        if (keep == 0) {
            // A last paragraph that may go goes without a mark: what it follows is whole.
            cut = i + 1 < parts.size() || last_wants > 0;
            break;
        }
        lines.append(parts[i].lines.mid(0, keep));
        if (keep < has) lines.back() += QStringLiteral(" …");
        widest = std::max(widest, parts[i].widest);
        room -= keep;
    }
    if (cut && !lines.back().endsWith(u'…')) lines.back() += QStringLiteral(" …");
    // A cut paragraph loses its end; a word too long for a line (a long number) its middle,
    // between digit groups where it has them.
    const QFontMetrics metrics = fontMetrics();
    for (QString& line : lines) {
        if (note_width(line) <= width) continue;
        if (line.endsWith(u'…'))
            line = metrics.elidedText(line, Qt::ElideRight, width);
        else if (auto cut = cut_at_groups(metrics, line, width))
            line = *std::move(cut);
        else
            line = metrics.elidedText(line, Qt::ElideMiddle, width);
    }
    return {lines.join(u'\n'), std::min(widest, width)};
}

std::pair<QString, int> ReadingNotice::wrapped(int width, int most) const {
    int needed = 0;
    for (const QString& paragraph : note_.split(u'\n'))
        needed += int(lines_of(paragraph, width, most).lines.size());
    if (needed <= most || cut_form_.isEmpty()) return fitted(note_, width, most, 1);
    return fitted(cut_form_, width, most, 0); // its last paragraph may go
}

// About how many characters of the note's font its lines hold in the room it has now.
int ReadingNotice::room_in_characters() const {
    const auto [widest, most] = lines_room();
    return most * widest / std::max(1, fontMetrics().averageCharWidth());
}

// The width of its lines and how many there may be.
std::pair<int, int> ReadingNotice::lines_room() const {
    const QMargins frame = contentsMargins(); // the sheet's border and padding
    const QRect small = small_line_->geometry();
    const QRect large = large_line_->geometry();
    const int tallest = small.bottom() - large.top() + 1 - frame.top() - frame.bottom();
    const int room = room_ > 0 ? room_ : room_for(full_row());
    return {room - frame.left() - frame.right() - 2, // room for kerning
            std::max(1, tallest / fontMetrics().lineSpacing())};
}

// The whole row: the lines' width, and the note's column with its gap while it shows.
int ReadingNotice::full_row() const {
    return std::min(small_line_->width(), large_line_->width()) + (isVisible() ? width() + GAP : 0);
}

// As wide as the lines' texts leave free, within half the row and all of it but four gaps.
int ReadingNotice::room_for(int full) const {
    int needed = 0;
    for (const ElidedLabel* line : {small_line_, large_line_}) {
        const QString& text = line->text();
        needed = std::max(
            needed, text.size() > MEASURED_CHARACTERS ? full : advance(line->fontMetrics(), text));
    }
    return std::clamp(full - needed - GAP, full / 2, most_room(full));
}

int ReadingNotice::most_room(int full) {
    return std::max(full / 2, full - 4 * GAP);
}

// Left of the two result lines, in a column of its own, bottom to bottom: as wide as the room
// their texts leave (half the row at least, so that a long result shrinks rather than the note
// becoming a column), as tall as its lines, up to the top of the large line.
void ReadingNotice::place() {
    if (placing_) return; // the lines it resizes report back
    const QScopedValueRollback placing(placing_, true);
    ensurePolished();
    const QMargins frame = contentsMargins(); // the sheet's border and padding
    const int full = full_row();
    int room = room_for(full);
    // While it is open it keeps its room through small changes of the results' widths, so that
    // a keystroke does not lay the note and the row out again.
    if (isVisible() && room_ > 0 && std::abs(room - room_) < full / 8)
        room = std::min(room_, most_room(full));
    room_ = room;
    const auto [widest, most] = lines_room();
    const int spacing = fontMetrics().lineSpacing();
    if (shown_for_ != std::pair{widest, most}) {
        shown_for_ = {widest, most};
        auto [shown, text_width] = wrapped(widest, most);
        text_width_ = text_width;
        if (shown != shown_) show_lines(std::move(shown));
    }
    // Nor does it narrow while open, as its lines change.
    const QSize size(std::min(room, std::max(isVisible() ? width() : 0,
                                             text_width_ + frame.left() + frame.right() + 2)),
                     int(shown_.count(u'\n') + 1) * spacing + frame.top() + frame.bottom());
    if (size == minimumSize() && size == maximumSize()) return;
    setFixedSize(size);
    // At once, so that the lines have their new width before anything reads or draws them.
    if (QLayout* layout = parentWidget()->layout()) layout->activate();
}

// While typing mostly the other reading's line changes: only the lines that changed are
// drawn again, each laid out once.
void ReadingNotice::show_lines(QString shown) {
    shown_ = std::move(shown);
    const QStringList lines = shown_.split(u'\n');
    const int spacing = fontMetrics().lineSpacing();
    const QRect text = contentsRect();
    for (qsizetype i = 0; i < std::max(lines.size(), qsizetype(lines_.size())); ++i) {
        if (i < qsizetype(lines_.size()) && i < lines.size() && lines_[i].text() == lines[i])
            continue;
        update(text.left(), text.top() + int(i) * spacing, text.width() + 2, spacing);
    }
    lines_.resize(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines_[std::size_t(i)].text() != lines[i]) {
            lines_[std::size_t(i)].setText(lines[i]);
            lines_[std::size_t(i)].setTextFormat(Qt::PlainText);
        }
}

void ReadingNotice::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the sheet's background and border
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int spacing = fontMetrics().lineSpacing();
    const QRect text = contentsRect();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int top = text.top() + int(i) * spacing;
        if (event->rect().intersects(QRect(text.left(), top, text.width() + 2, spacing)))
            painter.drawStaticText(text.left(), top, lines_[i]);
    }
}

} // namespace velkor
