#pragma once

#include <QLabel>

namespace velkor {

// A tooltip-like note that opens by itself beside the small result line when a reading may not
// be what was meant: a child of the display, never a window, so it takes no focus and moves
// with the line; it grows upwards over the empty side of the large line and never covers the
// field above.
class ReadingNotice : public QLabel {
    Q_OBJECT
public:
    // `anchor` is the small line, `ceiling` the widget whose top it never passes.
    ReadingNotice(QLabel* anchor, QWidget* ceiling);

    void show_note(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QLabel* anchor_;
    QWidget* ceiling_;
};

} // namespace velkor
