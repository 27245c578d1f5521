#pragma once

#include <QString>

namespace velkor {

// Right after a calculation, input that needs a left operand goes on from it, as on a desk
// calculator: "2+3" then "×2" is (2+3)×2, not 2+3×2. Anything else starts a new calculation.
bool continues_result(QStringView input);
// What starts a new one instead: a number, a name, a function key, an opening bracket. Other
// input (a space, a label's "#") goes on at the caret.
bool starts_new_calculation(QStringView input);

// The text that goes on from `calculated` with `input` (which continues_result accepts), and
// where the caret stands: after the input, before a "#" label, which stays at the end.
struct ContinuedText {
    QString text;
    qsizetype cursor = 0;
};
ContinuedText continue_result(const QString& calculated, QStringView input);

} // namespace velkor
