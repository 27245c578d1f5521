// libFuzzer target: any bytes, taken as an expression and run as the window runs it. Every
// input must keep these, or the process aborts with the input saved:
// - only an EvaluationError, with a one-line message, may come out;
// - rewriting a number run never makes it longer;
// - a finite result's display text reads back as the same display text (memory recall
//   inserts that text), except where the formatting rules themselves move it: a value between
//   1e-12 and 1.5e-12 from a whole number shows twelve digits whose own double lies within
//   1e-12 of that whole number, so the text read back shows the whole number
//   (-0,999999999999 reads back as -1);
// - the quick check every keystroke runs finds a doubtful reading wherever the rules do;
// - the tooltip's reading, notes and words are built for every text without failing.
#include "display_result.h"
#include "fmt_num.h"
#include "normalizer.h"
#include "readable_expression.h"
#include "safe_calculator.h"
#include "turkish_words.h"
#include "value_notes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "invariant broken: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

void check_number_runs(std::string_view bytes) {
    const auto is_run = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; };
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes[i] < '0' || bytes[i] > '9') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < bytes.size() && is_run(bytes[end]))
            ++end;
        const std::string_view run = bytes.substr(i, end - i);
        if (velkor::normalize_number(run).size() > run.size())
            fail("number run grew", QString::fromLatin1(run.data(), qsizetype(run.size())));
        i = end;
    }
}

void check_message(const velkor::Failure& failure) {
    if (failure.message.isEmpty() || failure.message.contains(u'\n'))
        fail("message not one line", failure.message);
}

std::optional<QString> shown(const QString& text) {
    const auto result = velkor::display_result(text);
    if (result) return result->text;
    check_message(result.failure());
    return std::nullopt;
}

void check_reading(const QString& text) {
    const velkor::Reading reading = velkor::reading_of(text);
    if (velkor::is_doubtful(text) != !reading.doubts.empty())
        fail("the quick check disagrees with the doubt rules", text);
    const auto result = velkor::display_result(text);
    if (!result) return;
    (void)velkor::value_notes(text, *result);
    (void)velkor::number_in_words(result->value);
    (void)velkor::amount_in_words(result->value);
}

void run(const QString& text) {
    (void)velkor::SafeCalculator::normalize(text);
    check_reading(text);
    const auto value = velkor::SafeCalculator().try_evaluate(text);
    if (!value) return check_message(value.failure());
    const auto formatted = velkor::format_number(*value);
    if (!formatted) return; // more than 4300 digits: the window shows the message
    const QString display = *formatted;
    if (display.isEmpty()) fail("empty display", text);
    // Wholes beyond the double range and inf/nan are never stored or inserted as numbers.
    const std::optional<double> x = value->finite_double();
    if (!x) return;
    const std::optional<QString> again = shown(display);
    if (again == display) return;
    if (!again) fail("display text does not evaluate", text + " → " + display);
    const double back = velkor::SafeCalculator().try_evaluate(display)->to_double();
    const bool moved_to_whole =
        std::abs(back - std::nearbyint(back)) < 1e-12 && std::abs(*x - std::nearbyint(*x)) < 2e-12;
    if (!moved_to_whole) fail("display text does not read back", text + " → " + display);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_number_runs(bytes);
    try {
        run(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    } catch (const std::exception& error) {
        fail("unexpected exception", QString::fromUtf8(error.what()));
    } catch (...) {
        fail("unexpected exception", QStringLiteral("not a std::exception"));
    }
    return 0;
}
