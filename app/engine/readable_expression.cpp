/*
 * Runs the number guard only when a cheap scan of the typed text allows a doubt, then evaluates
 * the other text the guard wrote, so a text without doubts costs no second evaluation.
 */
#include "readable_expression.h"

#include "display_result.h"
#include "reading_guard.h"
#include "reading_line.h"
#include "source.h"

namespace velkor {
namespace {

void guard(const Source& source, Reading& reading) {
    Guarded guarded = guard_numbers(source);
    reading.doubts = std::move(guarded.doubts);
    reading.other_text = QString::fromStdU32String(guarded.other_text);
}

} // namespace

void read_other(Reading& reading, const QString& angle_mode, bool with_line) {
    // With no other reading, other_value and other_typed keep what they held: empty in a fresh
    // Reading.
    if (reading.other_text.isEmpty()) return;
    const Source other = Source::trimmed(reading.other_text);
    const auto shown = display_result(other, angle_mode);
    reading.other_value = shown ? shown->text : QString();
    if (with_line) reading.other_typed = typed_line(other);
}

Reading reading_of(QStringView typed, const QString& angle_mode) {
    Reading reading;
    std::u32string trimmed = trimmed_code_points(typed);
    if (trimmed.empty()) return reading;
    const Source source(std::move(trimmed));
    if (may_be_doubtful(typed)) {
        guard(source, reading);
        read_other(reading, angle_mode);
    }
    reading.line = reading_line(source);
    return reading;
}

Reading doubts_of(QStringView typed) {
    Reading reading;
    if (may_be_doubtful(typed)) guard(Source::trimmed(typed), reading);
    return reading;
}

bool is_doubtful(QStringView typed) {
    // The scan alone is not enough: "1+18%" passes it for its "%" and "+", yet the guard names no
    // doubt, since 1 + 0,18 equals 1 + 1 × 0,18.
    return !doubts_of(typed).doubts.empty();
}

} // namespace velkor
