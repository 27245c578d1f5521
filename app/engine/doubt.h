#pragma once

#include "outcome.h"

#include <QString>

namespace velkor {

// Ways a typed number may not be read as it was meant. Ordinary Turkish notation raises none.
enum class DoubtKind {
    EnglishStyle,    // "," before "." in one number: 1,111.29
    ZeroGroup,       // a "0" group read as thousands: 0.125, 0.001
    ManyCommas,      // more than one "," in one number: 1,234,567
    MixedPoints,     // "." groups in one number and is the decimal point in another: 1.500+2.5
    SpacedGroups,    // digit groups split by spaces: 1 000 000
    GroupedExponent, // a "." read as thousands before an exponent: 6.022e23
    PercentDigits,   // "%" right before digits it joins: 50%3 is 50 × 13
    PercentOfSum,    // a percentage added to or taken from a number: 1.250+18%
};

struct Doubt {
    DoubtKind kind;
    Place typed;  // code points of the trimmed text
    QString note; // "⚠ Okuma: …", naming the number and how it was read
    // The typed span read the other way, as one would type it (a number in Turkish notation,
    // or "1.250+1.250×18%"); empty when none fits.
    QString other;
};

} // namespace velkor
