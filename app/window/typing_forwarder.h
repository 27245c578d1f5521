#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;

namespace velkor {

// Typing on a control other than the field goes on in the field, as on a calculator: printable
// characters, the editing keys and the clipboard keys move the focus there and are delivered
// to it. A control keeps the keys it works with: a key reached with Tab is pressed by Space,
// the theme list searches by letters and moves by arrows, the slider moves by arrows, and so do
// the mode tabs when the keyboard reached them.
class TypingForwarder : public QObject {
    Q_OBJECT
public:
    explicit TypingForwarder(QLineEdit* field, QObject* parent = nullptr);

    // Watches `control` from now on.
    void watch(QObject* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongs_to_field(const QObject* control, const QKeyEvent& key) const;

    QLineEdit* const field_;
};

} // namespace velkor
