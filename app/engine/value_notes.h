#pragma once

#include "display_result.h"

#include <QString>
#include <QStringView>
#include <optional>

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
    // "Yarım yukarı yuvarlama: 2,68", where round(x, n) gives another value than a shop would.
    QString half_up;
};

// round(x, n) rounds the binary value, ties to even: round(2,675, 2) is 2,67, though 2,675 is
// written as a tie. Where the whole text is such a call, x's shortest digits end in a tie at
// the n-th place and half away from zero gives another value than `shown`: that value, as
// spreadsheets' ROUND and cheques give it, with its text ("2,68", n decimals).
struct HalfUp {
    Value value;
    QString text;
};
std::optional<HalfUp> half_up_rounding(QStringView typed, const Value& shown);

// Evaluates `typed` again, exactly: built only when it is about to be shown.
ValueNotes value_notes(QStringView typed, const DisplayResult& shown);

// A non-zero value shown as "0". Cheap: checked on every keystroke.
bool shown_as_zero(const DisplayResult& shown);

} // namespace velkor
