#pragma once

#include <QLabel>

namespace velkor {

// A one-line plain-text label that shows "…" where it cuts its text when it is narrower than
// the text, so a long expression or a 4000-digit result cannot widen what it sits in.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, Qt::TextElideMode mode = Qt::ElideRight,
                         QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    bool is_elided() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shown_text() const;

    const Qt::TextElideMode mode_;
};

} // namespace velkor
