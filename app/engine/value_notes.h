#pragma once

#include "display_result.h"

#include <QString>
#include <QStringView>

namespace velkor {

// What the shown text of a real result does not tell.
struct ValueNotes {
    // "Değer: …", the double's shortest digits, when the shown text hides them: a non-zero
    // value shown as 0, digits dropped by the 12-digit rule, binary noise in a whole-looking
    // value beyond 2^53.
    QString value;
    // "Tam değer: …", the exact result of a plain sum (literals, + − × ÷ //, %, whole powers,
    // brackets) when it is not what is shown.
    QString exact;
};

// Evaluates `typed` again, exactly: built only when it is about to be shown.
ValueNotes value_notes(QStringView typed, const DisplayResult& shown);

// A non-zero value shown as "0". Cheap: checked on every keystroke.
bool shown_as_zero(const DisplayResult& shown);

} // namespace velkor
