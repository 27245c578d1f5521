#pragma once

#include <QFrame>
#include <QStringList>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace velkor {

class ElidedLabel;

// A tooltip-like note that opens by itself beside the result lines when a reading may not be
// what was meant: a child of the display, never a window, so it takes no focus. It sits in a
// column of the display's layout left of the two lines, bottom to bottom, in the width their
// whole texts leave, worked out anew on every change of text, result or size. Where that is too
// narrow to read, it steps aside while it stays open: its note is in the small line's tooltip
// and was said to screen readers.
class ReadingNotice : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ shown_text)
public:
    // Between its column and the result lines; the layout holding both uses it.
    static constexpr int GAP = 12;

    // `small_line` and `large_line` are the result lines, the small one below; `row` is the
    // layout that holds the note's column beside them.
    ReadingNotice(ElidedLabel* small_line, ElidedLabel* large_line, const QLayout* row);

    // Opens it on `text`, or gives it another. `cut_form` says the same in an order that
    // survives cutting at the end (the other reading's value on a line of its own, then its
    // text, which may go); shown instead when the whole note does not fit.
    void show_note(const QString& text, const QString& cut_form = {});
    void close_note();
    // Open, whether or not it has the room to show.
    bool is_open() const { return open_; }
    // The whole note; it may show wrapped and cut.
    QString note() const { return note_; }
    // The lines it draws, "" while it is not on show.
    QString shown_text() const;
    // About how many characters its lines hold in the room it would have now.
    int room_in_characters() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Paragraph {
        QString text;
        int width = -1;
        std::unique_ptr<QTextLayout> layout;
        int shown_lines = 0;
        bool cut = false; // shown in `allowed` lines, ending with "…"
        int allowed = 0;
        int laid_out = 0;    // how often, so that a change is seen
        int drawn_width = 0; // of its widest line shown
    };
    // What a paragraph drew, to be drawn again where it changed.
    struct Drawn {
        int laid_out;
        int lines;
        int width;
    };
    enum class Relayout { AtOnce, Later };
    void place(Relayout relayout);
    int row_width() const;
    int room() const;
    int most_lines() const;
    void fit(Paragraph& paragraph, const QString& text, int width, int allowed);
    void lay_out_lines(Paragraph& paragraph, const QString& text, int width);
    bool fits_whole(const QStringList& paragraphs, int width, int most);
    void lay_out(const QStringList& paragraphs, int width, int most);
    void update_changed(const std::vector<Drawn>& before);

    ElidedLabel* small_line_;
    ElidedLabel* large_line_;
    const QLayout* row_;
    QString note_;
    QString cut_form_;
    bool open_ = false;
    bool placing_ = false;
    // One layout a paragraph shown; a paragraph that keeps its text and width is kept as laid
    // out (while typing, mostly the other reading's line changes).
    std::vector<Paragraph> paragraphs_;
};

} // namespace velkor
