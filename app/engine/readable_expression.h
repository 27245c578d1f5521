#pragma once

#include "doubt.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace velkor {

// How the evaluator reads a text, and what in it may not be what was meant.
struct Reading {
    // The "Yorumlanan" line (see reading_line).
    QString line;
    std::vector<Doubt> doubts;
    // The text with every doubtful number read the other way, as one would type it
    // ("1.111,29-981,72"); empty when no doubt has another reading.
    QString other_text;
    // How the other text reads, numbers as typed ("1.111,29 − 981,72"), and its result alone
    // ("129,57", empty when the other text fails): apart, for each place to join as it shows them.
    QString other_typed;
    QString other_value;
};

// Built only when it is about to be shown: it tokenizes, parses and evaluates again. The text and
// the other text are each normalised once.
Reading reading_of(QStringView typed, const QString& angle_mode = QStringLiteral("DEG"));

// The doubts and the other text alone, from one scan of the text: what decides whether to warn,
// and what the warning names. Cheap for a text without "." or "," and without a space between
// digits.
Reading doubts_of(QStringView typed);
// Fills in how the other text reads: other_value (an evaluation), and other_typed unless
// `with_line` is false.
void read_other(Reading& reading, const QString& angle_mode, bool with_line = true);

// Whether reading_of would name a doubt; cheap enough for every keystroke (a text without "."
// or "," and without a space between digits is answered by one scan).
bool is_doubtful(QStringView typed);

} // namespace velkor
