#pragma once

#include "doubt.h"
#include "source.h"

#include <QString>
#include <string>
#include <vector>

namespace velkor {

// The doubtful numbers of a text, in the order typed, and the text read the other way
// (every doubtful number that has another reading, and every "." decimal point written as ","),
// or an empty text when no doubt has another reading.
struct Guarded {
    std::vector<Doubt> doubts;
    std::u32string other_text;
};
Guarded guard_numbers(const Source& source);

// False when no number of the text can be doubtful: no "." or "," and no digit after a space.
// Nearly every keystroke ends here.
bool may_be_doubtful(QStringView typed);

} // namespace velkor
