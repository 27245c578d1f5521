#pragma once

#include <QLabel>
#include <optional>

namespace velkor {

// A one-line plain-text label that shows "…" where it cuts its text when it is narrower than
// the text, so a long expression or a 4000-digit result cannot widen what it sits in. It may
// first shrink its font, down to a given share of its size, so that nothing needs cutting;
// then, while it cuts, a tooltip shows the whole text.
// A number cut in the middle loses whole digit groups ("815.915.283…596.115.894"), so what is
// left still reads as groups of three; nothing when it has too few groups to cut that way.
std::optional<QString> cut_at_groups(const QFontMetrics& metrics, const QString& text, int width);

class ElidedLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ shown_text)
    Q_PROPERTY(QRect drawnRect READ drawn_rect)
    Q_PROPERTY(bool shrunk READ is_shrunk)
public:
    explicit ElidedLabel(const QString& text, Qt::TextElideMode mode = Qt::ElideRight,
                         QWidget* parent = nullptr);

    void set_elide_mode(Qt::TextElideMode mode);
    // 1 (the default) never shrinks; 0.5 draws down to half the font size before cutting.
    void set_smallest_scale(qreal scale);
    // Where the text is cut (Qt::ElideNone when it is not).
    Qt::TextElideMode elide_mode() const { return mode_; }
    bool is_elided() const;
    // Drawn smaller than its own font size, so that more of it fits.
    bool is_shrunk() const { return shown_font() != font(); }
    // The font the text is drawn in at the current width.
    QFont shown_font() const;
    QString shown_text() const;
    // Where the text is drawn, in the label's pixels.
    QRect drawn_rect() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString shown_text(const QFont& font) const;

    Qt::TextElideMode mode_;
    qreal smallest_scale_ = 1.0;
};

} // namespace velkor
