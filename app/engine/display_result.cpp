/*
 * Evaluates an expression and turns its value into display text, returning the failure of
 * whichever step fails first. Each call builds its own SafeCalculator.
 */
#include "display_result.h"

#include "fmt_num.h"
#include "safe_calculator.h"

namespace velkor {
namespace {

Outcome<DisplayResult> shown(Outcome<Value> value) {
    if (!value) return value.failure();
    auto text = format_number(*value);
    if (!text) return text.failure();
    // The value is moved out only here, because format_number above still reads it.
    return DisplayResult{*std::move(value), *std::move(text)};
}

} // namespace

Outcome<DisplayResult> display_result(QString expression, const QString& angle_mode,
                                      bool with_place) {
    return shown(
        SafeCalculator(angle_mode).try_evaluate(std::move(expression), with_place, true));
}

Outcome<DisplayResult> display_result(const Source& source, const QString& angle_mode) {
    return shown(SafeCalculator(angle_mode).evaluate_normalized(source.normalized, true));
}

std::optional<Failure> append_display_text(QString expression, const QString& angle_mode,
                                           std::string& out) {
    auto value = SafeCalculator(angle_mode).try_evaluate(std::move(expression), false, true);
    if (!value) return value.failure();
    // Formatting can still fail after a successful evaluation, on a whole number with too many
    // digits, but does so before writing to `out`.
    return append_number(*value, out);
}

} // namespace velkor
