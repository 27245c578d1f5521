#pragma once

#include <QLineEdit>

namespace velkor {

// The expression field. Clicking an on-screen key takes the focus; the field keeps its
// selection then, so that the key can replace or delete it.
class ExpressionField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace velkor
