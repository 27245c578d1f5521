/*
 * Converts, negates and prints a value held as either a GMP integer or a double; to_double() wraps
 * nearest_real() and turns its failure into an exception.
 */
#include "value.h"

#include "evaluation_error.h"
#include "exact_real.h"
#include "messages.h"

#include <charconv>
#include <cmath>

namespace velkor {

Outcome<double> Value::nearest_real() const {
    // A real is returned as it is, inf and nan included; only a whole number can fail.
    if (is_real()) return real();
    const auto nearest = nearest_double(whole());
    if (!nearest) return Failure{messages::WHOLE_TOO_LARGE_FOR_REAL};
    return *nearest;
}

double Value::to_double() const {
    auto x = nearest_real();
    if (!x) throw EvaluationError(x.failure().message);
    return *x;
}

std::optional<double> Value::finite_double() const {
    const std::optional<double> x = is_whole() ? nearest_double(whole()) : std::optional(real());
    if (!x || !std::isfinite(*x)) return std::nullopt;
    return x;
}

void Value::negate() {
    if (auto* whole = std::get_if<mpz_class>(&data_))
        mpz_neg(whole->get_mpz_t(), whole->get_mpz_t());
    else
        data_ = -std::get<double>(data_);
}

std::string Value::raw_text() const {
    if (is_whole()) return "whole " + whole().get_str();
    if (std::isnan(real())) return "real nan"; // to_chars would keep the sign of a NaN
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough:
    // 0.1 gives "real 0.1".
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, real()).ptr;
    return "real " + std::string(buffer, end);
}

} // namespace velkor
