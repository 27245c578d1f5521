#pragma once

#include <QStringView>
#include <gmpxx.h>
#include <optional>

namespace velkor {

// The exact value of a text made only of number literals, + − × ÷ //, %, whole powers and
// brackets, as a fraction; nothing for any other text, for a failing one, and for one whose
// fractions would grow past a few thousand digits. Every operation is paid from a work budget.
std::optional<mpq_class> exact_rational(QStringView typed);

} // namespace velkor
