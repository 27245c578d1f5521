/*
 * Collects what is shown about a typed text: a cheap scan decides whether guard_numbers runs at
 * all, and the text it rewrites, if any, is evaluated for a second line beside the main one.
 */
#include "readable_expression.h"

#include "display_result.h"
#include "normalizer.h"
#include "reading_guard.h"
#include "reading_line.h"

namespace velkor {
namespace {

// "1.111,29 − 981,72 = 129,57": numbers as typed, then the result if there is one.
QString other_line(const std::u32string& other, const QString& angle_mode) {
    QString line = typed_line(other);
    const auto shown = display_result(QString::fromStdU32String(other), angle_mode, false);
    if (shown) line += QStringLiteral(" = ") + shown->text;
    return line;
}

} // namespace

Reading reading_of(QStringView typed, const QString& angle_mode) {
    Reading reading;
    std::u32string trimmed = trimmed_code_points(typed);
    if (trimmed.empty()) return reading;
    if (may_be_doubtful(typed)) {
        // The places in these doubts count code points of the trimmed text, not UTF-16 units of
        // `typed`.
        Guarded guarded = guard_numbers(trimmed);
        reading.doubts = std::move(guarded.doubts);
        if (!guarded.other_text.empty()) {
            reading.other_text = QString::fromStdU32String(guarded.other_text);
            reading.other_line = other_line(guarded.other_text, angle_mode);
        }
    }
    // Moves `trimmed` away, so the guard has to read it first.
    reading.line = reading_line(std::move(trimmed));
    return reading;
}

bool is_doubtful(QStringView typed) {
    // The scan alone can say yes too often: "5%+1" passes it for its "%" and "+", yet the guard
    // finds no doubt there.
    return may_be_doubtful(typed) && !guard_numbers(trimmed_code_points(typed)).doubts.empty();
}

} // namespace velkor
