#pragma once

#include "outcome.h"

#include <QString>
#include <QStringView>
#include <vector>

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

// How the evaluator reads a text, and what in it may not be what was meant.
struct Reading {
    // The tokens as read, spaced where the typed text spaced them ("1500 × 2"); where the text
    // fails to parse, the tokens from the failure on as typed ("1 000 000"). Empty for a blank
    // text.
    QString line;
    std::vector<Doubt> doubts;
    // The text with every doubtful number read the other way, as one would type it
    // ("1.111,29-981,72"), and how that reads with its result ("1.111,29 − 981,72 = 129,57").
    // Empty when no doubt has another reading.
    QString other_text;
    QString other_line;
};

// Built only when it is about to be shown: it tokenizes, parses and evaluates again.
Reading reading_of(QStringView typed, const QString& angle_mode = QStringLiteral("DEG"));

// Whether reading_of would name a doubt; cheap enough for every keystroke (a text without "."
// or "," and without a space between digits is answered by one scan).
bool is_doubtful(QStringView typed);

} // namespace velkor
