// libFuzzer target: any bytes, evaluated and formatted as the window does. Only an
// EvaluationError may come out; a crash, a hang or another exception is a bug.
#include "evaluation_error.h"
#include "fmt_num.h"
#include "safe_calculator.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const velkor::Value value = velkor::SafeCalculator().evaluate(text);
        if (velkor::fmt_num(value).isEmpty()) std::abort();
    } catch (const velkor::EvaluationError& error) {
        if (error.message().isEmpty() || error.message().contains(u'\n')) std::abort();
    }
    return 0;
}
