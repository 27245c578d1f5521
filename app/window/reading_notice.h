#pragma once

#include <QFrame>
#include <QLabel>
#include <array>
#include <utility>

namespace velkor {

// A tooltip-like note that opens by itself beside the small result line when a reading may not
// be what was meant: a child of the display, never a window, so it takes no focus and moves
// with the line; it grows upwards over the empty side of the large line and never covers the
// field above.
class ReadingNotice : public QFrame {
    Q_OBJECT
public:
    // `anchor` is the small line, `ceiling` the widget whose top it never passes.
    ReadingNotice(QLabel* anchor, QWidget* ceiling);

    void show_note(const QString& text);
    // The whole note; it may show wrapped and, at the last line, cut.
    QString note() const { return note_; }
    QString shown_text() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Draws its lines itself: a label's setText would lay out the whole display again.
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    struct LaidOut {
        QString paragraph;
        int width = 0;
        QStringList lines;
        int widest = 0;
    };
    std::pair<QString, int> wrapped(int width, int most) const;
    const LaidOut& lines_of(const QString& paragraph, int width) const;
    int advance(QStringView text) const;

    QLabel* anchor_;
    QWidget* ceiling_;
    QString note_;
    QString shown_;
    mutable std::array<LaidOut, 4> laid_out_;
    mutable std::size_t next_slot_ = 0;
};

} // namespace velkor
