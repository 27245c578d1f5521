#pragma once

#include "labelled_expression.h"

#include <QString>
#include <deque>

namespace velkor {

struct HistoryEntry {
    QString expression; // as typed, trimmed
    QString timestamp;  // "%d.%m.%Y %H:%M:%S", local time
    QString result;     // as displayed
    QString plain;      // the result without grouping, "." as decimal point
};

// The label first, so that a list of them reads by purpose ("kira: 12.500×12").
QString with_label(const QString& label, const QString& text);

// Turkish digits without grouping ("1234,56", "-0,3", every digit of a whole), which a
// spreadsheet set to Turkish reads as a number whatever it guesses of dates; empty for inf and
// nan. `plain` is the result without grouping, "." as decimal point.
QString spreadsheet_number(const QString& plain);

// Every entry, oldest first, as a tab-separated table under a header line, for a spreadsheet.
// A backslash, tab or line break in a field is written "\\", "\t", "\n" or "\r", so that each
// entry stays on one line.
QString history_table(const std::deque<HistoryEntry>& newest_first);

} // namespace velkor
