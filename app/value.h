#pragma once

#include "outcome.h"

#include <gmpxx.h>
#include <optional>
#include <string>
#include <variant>

namespace velkor {

// A result of evaluation: an exact whole number or an IEEE double.
class Value {
public:
    Value(mpz_class whole) : data_(std::move(whole)) {}
    Value(double real) : data_(real) {}
    Value(int whole) : data_(mpz_class(whole)) {}

    bool is_whole() const { return std::holds_alternative<mpz_class>(data_); }
    bool is_real() const { return !is_whole(); }
    const mpz_class& whole() const { return std::get<mpz_class>(data_); }
    double real() const { return std::get<double>(data_); }

    // The double nearest to the value; fails for a whole number beyond the double range.
    Outcome<double> nearest_real() const;
    // The same, throwing EvaluationError instead.
    double to_double() const;
    // The nearest double where it is finite: none for inf, nan and wholes beyond the range.
    std::optional<double> finite_double() const;

    // In place: a whole number only flips its sign, whatever its size.
    void negate();

    // "whole <digits>" or "real <shortest text that reads back exactly>" (inf, -inf, nan).
    std::string raw_text() const;

private:
    std::variant<mpz_class, double> data_;
};

} // namespace velkor
