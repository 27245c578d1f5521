#pragma once

#include <QString>

namespace velkor {

// Normalised expression text as a person reads it: "1500*2" as "1500 × 2", "2**-1" as
// "2 ^ −1". Numbers stay as the evaluator reads them, with "." as the decimal point. Text the
// tokenizer refuses comes back as it is.
QString readable_expression(const QString& normalized);

} // namespace velkor
