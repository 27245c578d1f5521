#include "reading_notice.h"

#include "accessible_details.h"
#include "elided_label.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace velkor {
namespace {

// Past this many characters a line's text takes all the room there is anyway.
constexpr qsizetype MEASURED_CHARACTERS = 120;

// Narrower than this many characters of its font, a note is no longer read: it steps aside.
constexpr int READABLE_CHARACTERS = 10;
// Its lines are no longer than this, for reading, where there is room: then a result that
// grows or shrinks while typing leaves the note as it was laid out.
constexpr int LONGEST_LINE_CHARACTERS = 48;

// A word wider than a line (a long number) loses its middle, between digit groups where it has
// them, so that its magnitude and its last digits both show.
QString with_words_fitting(const QString& paragraph, const QFontMetrics& metrics, int width) {
    QStringList words = paragraph.split(u' ');
    bool cut = false;
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) <= width) continue;
        auto shorter = cut_at_groups(metrics, word, width);
        word = shorter ? *std::move(shorter) : metrics.elidedText(word, Qt::ElideMiddle, width);
        // Line breaking may break after "…": a word joiner holds the two halves together.
        word.replace(u'…', QStringLiteral("…\u2060"));
        cut = true;
    }
    return cut ? words.join(u' ') : paragraph;
}

// The width a label needs for its whole text at its own font size, from the advances of its
// characters: no shaping, which costs more than the rest of the note's placing, and never less
// than the shaped text (digits and signs do not kern apart), with a pixel of rounding each end.
int whole_width(const ElidedLabel* line, int full) {
    const QString& text = line->text();
    if (text.size() > MEASURED_CHARACTERS) return full + 1;
    const QFontMetrics metrics = line->fontMetrics();
    int width = 0;
    for (const QChar c : text)
        width += c.isSurrogate() ? metrics.averageCharWidth() : metrics.horizontalAdvance(c);
    const QMargins m = line->contentsMargins();
    return width + m.left() + m.right() + 2;
}

} // namespace

ReadingNotice::ReadingNotice(ElidedLabel* small_line, ElidedLabel* large_line, const QLayout* row)
    : QFrame(small_line->parentWidget()), small_line_(small_line), large_line_(large_line),
      row_(row) {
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
    open_ = true;
    if (text != note_ || cut_form != cut_form_) {
        note_ = text;
        cut_form_ = cut_form;
        setAccessibleName(text);
    }
    place(Relayout::AtOnce);
}

void ReadingNotice::close_note() {
    open_ = false;
    hide();
}

QString ReadingNotice::shown_text() const {
    if (!isVisible()) return {};
    QStringList lines;
    for (const Paragraph& paragraph : paragraphs_)
        for (int i = 0; i < paragraph.shown_lines; ++i) {
            const QTextLine line = paragraph.layout->lineAt(i);
            lines.append(paragraph.layout->text()
                             .mid(line.textStart(), line.textLength())
                             .remove(QChar(0x2060))
                             .trimmed());
        }
    return lines.join(u'\n');
}

// The row is laid out again when the window's size changes: the note follows.
bool ReadingNotice::eventFilter(QObject*, QEvent* event) {
    if (open_ && event->type() == QEvent::Resize) place(Relayout::Later);
    return false;
}

void ReadingNotice::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        paragraphs_.clear(); // laid out in the old font
        if (open_) place(Relayout::Later);
    }
}

// The width the display gives the row of the note's column and the result lines: its layout's,
// which stays within the display when its parts would need more.
int ReadingNotice::row_width() const {
    return row_->geometry().width();
}

// What the lines' whole texts leave of the row; half the row when one cannot show whole anyway
// (it shrinks and is cut, and the note stays readable).
int ReadingNotice::room() const {
    const int full = row_width();
    const int needed = std::max(whole_width(small_line_, full), whole_width(large_line_, full));
    if (needed + GAP > full) return full / 2;
    return full - needed - GAP;
}

// From the large line's top to the small line's bottom.
int ReadingNotice::most_lines() const {
    const QMargins frame = contentsMargins();
    const int tallest = small_line_->geometry().bottom() - large_line_->geometry().top() + 1 -
                        frame.top() - frame.bottom();
    return std::max(1, tallest / fontMetrics().lineSpacing());
}

int ReadingNotice::room_in_characters() const {
    const QMargins frame = contentsMargins();
    const int width = room() - frame.left() - frame.right();
    return most_lines() * std::max(0, width) / std::max(1, fontMetrics().averageCharWidth());
}

// `text` in at most `allowed` lines of `width` pixels, kept as it was when nothing changed. A
// paragraph cut short ends with "…". Words are measured only when a line came out too wide.
void ReadingNotice::fit(Paragraph& paragraph, const QString& text, int width, int allowed) {
    if (paragraph.layout && paragraph.text == text && paragraph.width == width &&
        (paragraph.cut ? paragraph.allowed == allowed : paragraph.layout->lineCount() <= allowed))
        return;
    lay_out_lines(paragraph, text, width);
    const QTextLayout* layout = paragraph.layout.get();
    for (int i = 0; i < layout->lineCount(); ++i)
        if (layout->lineAt(i).naturalTextWidth() > width) {
            lay_out_lines(paragraph, with_words_fitting(text, fontMetrics(), width), width);
            break;
        }
    layout = paragraph.layout.get();
    paragraph.cut = layout->lineCount() > allowed;
    if (paragraph.cut) {
        const QString shown = layout->text();
        const int from = layout->lineAt(allowed - 1).textStart();
        lay_out_lines(paragraph,
                      shown.left(from) +
                          fontMetrics().elidedText(shown.mid(from) + QStringLiteral(" …"),
                                                   Qt::ElideRight, width),
                      width);
    }
    paragraph.text = text;
    paragraph.width = width;
    paragraph.allowed = allowed;
    paragraph.shown_lines = std::min(allowed, paragraph.layout->lineCount());
    qreal widest = 0;
    for (int i = 0; i < paragraph.shown_lines; ++i)
        widest = std::max(widest, paragraph.layout->lineAt(i).naturalTextWidth());
    paragraph.drawn_width = int(std::ceil(widest));
}

void ReadingNotice::lay_out_lines(Paragraph& paragraph, const QString& text, int width) {
    ++paragraph.laid_out;
    paragraph.layout = std::make_unique<QTextLayout>(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap); // no word is wider than a line
    paragraph.layout->setTextOption(option);
    paragraph.layout->setCacheEnabled(true);
    const int spacing = fontMetrics().lineSpacing();
    paragraph.layout->beginLayout();
    for (int y = 0;; y += spacing) {
        QTextLine line = paragraph.layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
    }
    paragraph.layout->endLayout();
}

// Whether `paragraphs` fit in `most` lines whole.
bool ReadingNotice::fits_whole(const QStringList& paragraphs, int width, int most) {
    paragraphs_.resize(std::size_t(paragraphs.size()));
    int needed = 0;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        Paragraph& paragraph = paragraphs_[std::size_t(i)];
        fit(paragraph, paragraphs[i], width, most);
        needed += paragraph.cut ? most + 1 : paragraph.shown_lines;
    }
    return needed <= most;
}

// At most `most` lines: each paragraph keeps a line for every later one.
void ReadingNotice::lay_out(const QStringList& paragraphs, int width, int most) {
    paragraphs_.resize(std::size_t(paragraphs.size()));
    int left = most;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (left <= 0) {
            paragraphs_.resize(i);
            break;
        }
        const int later = int(paragraphs_.size() - 1 - i);
        fit(paragraphs_[i], paragraphs[qsizetype(i)], width, std::max(1, left - later));
        left -= paragraphs_[i].shown_lines;
    }
}

// Left of the two result lines, in a column of its own, bottom to bottom: as wide as its lines
// in the room the lines' whole texts leave, as tall as its lines, up to the large line's top.
void ReadingNotice::place(Relayout relayout) {
    if (placing_) return; // the lines it resizes report back
    const QScopedValueRollback placing(placing_, true);
    ensurePolished();
    const QMargins frame = contentsMargins(); // the sheet's border and padding
    const int room = this->room();
    const int average = fontMetrics().averageCharWidth();
    const int width = std::min(room - frame.left() - frame.right() - 2, // room for kerning
                               LONGEST_LINE_CHARACTERS * average);
    if (!open_ || width < READABLE_CHARACTERS * average) {
        hide();
        return;
    }
    std::vector<Drawn> before;
    for (const Paragraph& paragraph : paragraphs_)
        before.push_back({paragraph.laid_out, paragraph.shown_lines, paragraph.drawn_width});
    const int most = most_lines();
    const QStringList note = note_.split(u'\n');
    if (fits_whole(note, width, most) || cut_form_.isEmpty())
        lay_out(note, width, most);
    else
        lay_out(cut_form_.split(u'\n'), width, most);
    int widest = 0;
    int lines = 0;
    for (const Paragraph& paragraph : paragraphs_) {
        widest = std::max(widest, paragraph.drawn_width);
        lines += paragraph.shown_lines;
    }
    const QSize size(std::min(room, widest + frame.left() + frame.right() + 2),
                     lines * fontMetrics().lineSpacing() + frame.top() + frame.bottom());
    update_changed(before);
    if (!isVisible()) {
        raise();
        show();
    }
    if (size == minimumSize() && size == maximumSize()) return;
    setFixedSize(size);
    // At once, so that the lines have their new width before anything reads or draws them;
    // but not from inside the layout's own pass, which would go on with the old sizes.
    if (relayout == Relayout::AtOnce)
        if (QLayout* layout = parentWidget()->layout()) layout->activate();
}

// Only the paragraphs laid out anew are drawn again, as far as they reach, or all from the
// first whose lines changed in number: while typing, mostly the other reading's line changes.
void ReadingNotice::update_changed(const std::vector<Drawn>& before) {
    const int spacing = fontMetrics().lineSpacing();
    const QRect text = contentsRect();
    int top = text.top();
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        const Paragraph& paragraph = paragraphs_[i];
        if (i >= before.size() || before[i].lines != paragraph.shown_lines) {
            update(QRect(0, top, width(), height() - top));
            return;
        }
        if (before[i].laid_out != paragraph.laid_out)
            update(QRect(text.left(), top, std::max(before[i].width, paragraph.drawn_width) + 2,
                         paragraph.shown_lines * spacing));
        top += paragraph.shown_lines * spacing;
    }
    if (before.size() > paragraphs_.size()) update(QRect(0, top, width(), height() - top));
}

void ReadingNotice::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the sheet's background and border
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int spacing = fontMetrics().lineSpacing();
    QPointF at = contentsRect().topLeft();
    for (const Paragraph& paragraph : paragraphs_) {
        for (int i = 0; i < paragraph.shown_lines; ++i)
            paragraph.layout->lineAt(i).draw(&painter, at);
        at.ry() += paragraph.shown_lines * spacing;
    }
}

} // namespace velkor
