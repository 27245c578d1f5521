#pragma once

#include "outcome.h"
#include "source.h"
#include "value.h"

#include <QString>
#include <optional>
#include <string>

namespace velkor {

// What a calculation shows: the value and its display text.
struct DisplayResult {
    Value value;
    QString text;
};

// Evaluates the text with a fresh SafeCalculator and formats the value, or gives the failure
// of either step. The one non-throwing entry the window, the tools and the tests share.
Outcome<DisplayResult> display_result(QString expression,
                                      const QString& angle_mode = QStringLiteral("DEG"),
                                      bool with_place = true);
// The same for a text already read, without placing a failure.
Outcome<DisplayResult> display_result(const Source& source,
                                      const QString& angle_mode = QStringLiteral("DEG"));

// Its text alone appended to `out` as UTF-8, for a writer of bytes such as velkor_eval (no QString
// is built for it), or its failure without a place, `out` then unchanged.
std::optional<Failure> append_display_text(QString expression, const QString& angle_mode,
                                           std::string& out);

} // namespace velkor
