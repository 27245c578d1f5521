#pragma once

#include <QWidget>

namespace velkor {

// Says a short text to screen readers. Orca speaks a notification when it appears, and ignores
// what changes on labels without the focus: each text shows a fresh notification. It draws
// nothing and takes no input.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);

signals:
    // Every text, whether or not a screen reader listens.
    void announced(const QString& text);
};

} // namespace velkor
