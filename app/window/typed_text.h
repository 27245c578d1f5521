#pragma once

#include <QKeyEvent>

namespace velkor {

// Text a key types into the field: no control characters, no shortcut chords.
inline bool is_typing(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace velkor
