#include "value.h"

#include "evaluation_error.h"
#include "exact_real.h"
#include "messages.h"

#include <charconv>
#include <cmath>

namespace velkor {

double Value::to_double() const {
    if (is_real()) return real();
    const auto nearest = nearest_double(whole());
    if (!nearest) throw EvaluationError(messages::WHOLE_TOO_LARGE_FOR_REAL);
    return *nearest;
}

std::string Value::raw_text() const {
    if (is_whole()) return "whole " + whole().get_str();
    if (std::isnan(real())) return "real nan"; // to_chars would keep the sign of a NaN
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, real()).ptr;
    return "real " + std::string(buffer, end);
}

} // namespace velkor
