#include "expression_field.h"

namespace velkor {

void ExpressionField::focusOutEvent(QFocusEvent* event) {
    const int start = selectionStart();
    const int length = selectionLength();
    const int cursor = cursorPosition();
    QLineEdit::focusOutEvent(event);
    if (start < 0 || length == 0) return;
    // Restore the selection with the cursor where it was, at either end.
    if (cursor == start)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}

} // namespace velkor
