/*
 * Converts, negates and prints a Value in whichever of its three forms it is held: machine word,
 * GMP number or double. nearest_real does the conversion; to_double turns its failure into an
 * exception, and finite_double turns it, like inf and nan, into nullopt. Printing stays exact and
 * never goes through that conversion.
 */
#include "value.h"

#include "evaluation_error.h"
#include "exact_real.h"
#include "messages.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velkor {

// A real Value must not get here: std::get would throw std::bad_variant_access.
int Value::whole_sign() const {
    if (is_word()) return (word() > 0) - (word() < 0);
    return sgn(std::get<mpz_class>(data_));
}

Outcome<double> Value::nearest_real() const {
    if (is_real()) return real();
    if (is_word()) return double(word()); // correctly rounded, as the conversion is
    const auto nearest = nearest_double(std::get<mpz_class>(data_));
    if (!nearest) return Failure{messages::WHOLE_TOO_LARGE_FOR_REAL};
    return *nearest;
}

double Value::to_double() const {
    auto x = nearest_real();
    if (!x) throw EvaluationError(x.failure().message);
    return *x;
}

std::optional<double> Value::finite_double() const {
    const auto x = nearest_real();
    if (!x || !std::isfinite(*x)) return std::nullopt;
    return *x;
}

void Value::negate() {
    if (auto* word = std::get_if<std::int64_t>(&data_)) {
        if (*word != std::numeric_limits<std::int64_t>::min()) {
            *word = -*word;
            return;
        }
        data_ = mpz_class(WholeView(*this).get()); // -2^63 has no word of its opposite sign
    }
    // -2^63 arrives here too, now GMP's, and becomes 2^63. Nothing is narrowed back: negating that
    // again leaves -2^63 with GMP.
    if (auto* whole = std::get_if<mpz_class>(&data_))
        mpz_neg(whole->get_mpz_t(), whole->get_mpz_t());
    else
        data_ = -std::get<double>(data_);
}

std::string Value::raw_text() const {
    char buffer[64];
    if (is_word()) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, word()).ptr;
        return "whole " + std::string(buffer, end);
    }
    if (is_whole()) return "whole " + std::get<mpz_class>(data_).get_str();
    if (std::isnan(real())) return "real nan"; // to_chars would keep the sign of a NaN
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, real()).ptr;
    return "real " + std::string(buffer, end);
}

} // namespace velkor
