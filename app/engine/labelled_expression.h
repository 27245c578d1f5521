#pragma once

#include <QString>

namespace velkor {

// An expression as a row presents it: what is calculated, and the note its comment holds
// ("12.500×12 # kira" → "12.500×12", "kira"). Comments are found as the tokenizer reads them.
struct LabelledExpression {
    QString expression;
    QString label;
};
LabelledExpression labelled(const QString& expression);

} // namespace velkor
