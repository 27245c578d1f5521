#include "readable_expression.h"

#include "display_result.h"
#include "normalizer.h"
#include "reading_guard.h"
#include "reading_line.h"

namespace velkor {

// "1.111,29 − 981,72 = 129,57": numbers as typed, then the result if there is one.
void read_other(Reading& reading, const QString& angle_mode, bool with_line) {
    if (reading.other_text.isEmpty()) return;
    const auto shown = display_result(reading.other_text, angle_mode, false);
    reading.other_value = shown ? shown->text : QString();
    if (!with_line) return;
    reading.other_line = typed_line(reading.other_text.toStdU32String());
    if (shown) reading.other_line += QStringLiteral(" = ") + shown->text;
}

Reading reading_of(QStringView typed, const QString& angle_mode) {
    Reading reading;
    std::u32string trimmed = trimmed_code_points(typed);
    if (trimmed.empty()) return reading;
    if (may_be_doubtful(typed)) {
        Guarded guarded = guard_numbers(trimmed);
        reading.doubts = std::move(guarded.doubts);
        reading.other_text = QString::fromStdU32String(guarded.other_text);
        read_other(reading, angle_mode);
    }
    reading.line = reading_line(std::move(trimmed));
    return reading;
}

Reading doubts_of(QStringView typed) {
    Reading reading;
    if (!may_be_doubtful(typed)) return reading;
    Guarded guarded = guard_numbers(trimmed_code_points(typed));
    reading.doubts = std::move(guarded.doubts);
    reading.other_text = QString::fromStdU32String(guarded.other_text);
    return reading;
}

bool is_doubtful(QStringView typed) {
    return !doubts_of(typed).doubts.empty();
}

} // namespace velkor
