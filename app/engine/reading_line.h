#pragma once

#include "source.h"

#include <QString>

namespace velkor {

// The "Yorumlanan" line of a text: the tokens as the evaluator reads them, spaced where
// the text spaced them ("1500 × 2"); from a failure to parse on, the text as typed, each number
// once ("1 000 000", "21.12.2026"). Empty for an empty text.
QString reading_line(const Source& source);
// The tokens with their numbers and per cent signs as typed ("1.250 + 1.250 × 18%").
QString typed_line(const Source& source);

} // namespace velkor
