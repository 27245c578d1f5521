#pragma once

#include <QFrame>
#include <QStaticText>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

namespace velkor {

class ElidedLabel;

// A tooltip-like note that opens by itself beside the result lines when a reading may not be
// what was meant: a child of the display, never a window, so it takes no focus. It sits in a
// column of the display's layout left of the two lines, bottom to bottom, as wide as the note
// needs and the lines' texts leave free; the lines narrow (shrunk or cut if they must), so it
// covers neither them nor the field above.
class ReadingNotice : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ shown_text)
public:
    // Between its column and the result lines; the layout holding both uses it.
    static constexpr int GAP = 12;

    // `small_line` and `large_line` are the result lines, the small one below.
    ReadingNotice(ElidedLabel* small_line, ElidedLabel* large_line);

    // `cut_form` says the same in an order that survives cutting at the end (the other
    // reading's value on a line of its own, then its text, which may go); shown instead when
    // the whole note does not fit.
    void show_note(const QString& text, const QString& cut_form = {});
    // The whole note; it may show wrapped and cut.
    QString note() const { return note_; }
    QString shown_text() const { return shown_; }
    // About how many characters its lines hold in the room it would have now.
    int room_in_characters() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Draws its lines itself: a label's setText would lay out the whole display again.
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    std::pair<int, int> lines_room() const;
    int full_row() const;
    int room_for(int full) const;
    static int most_room(int full);
    void show_lines(QString shown);
    struct LaidOut {
        QString paragraph;
        int width = 0;
        int most = 0;
        QStringList lines;
        int widest = 0;
    };
    std::pair<QString, int> wrapped(int width, int most) const;
    std::pair<QString, int> fitted(const QString& note, int width, int most, int last_wants) const;
    const LaidOut& lines_of(const QString& paragraph, int width, int most) const;
    static int advance(const QFontMetrics& metrics, QStringView text);
    int note_width(QStringView text) const;

    ElidedLabel* small_line_;
    ElidedLabel* large_line_;
    QString note_;
    QString cut_form_;
    QString shown_;
    std::vector<QStaticText> lines_; // shown_, a line each, laid out for drawing
    int text_width_ = 0;
    int room_ = 0; // the width it may take, kept while it is open
    bool placing_ = false;
    // What the shown lines were made for: the same note in the same room is not laid out again.
    std::pair<int, int> shown_for_{-1, -1};
    mutable std::array<LaidOut, 4> laid_out_;
    mutable std::array<int, 128> ascii_advances_ = [] {
        std::array<int, 128> unknown{};
        unknown.fill(-1);
        return unknown;
    }();
    mutable std::size_t next_slot_ = 0;
};

} // namespace velkor
