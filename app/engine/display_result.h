#pragma once

#include "outcome.h"
#include "source.h"
#include "value.h"

#include <QString>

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

} // namespace velkor
