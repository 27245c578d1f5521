#pragma once

#include "outcome.h"

#include <cstdint>
#include <gmpxx.h>
#include <optional>
#include <string>
#include <variant>

namespace velkor {

class Value;

// A whole Value as GMP's number, without copying a large one: a whole number held in a
// machine word is made into one here (GMP's initialisation allocates nothing until set).
class WholeView {
public:
    explicit WholeView(const Value& value);
    WholeView(const WholeView&) = delete;
    WholeView& operator=(const WholeView&) = delete;
    const mpz_class& get() const { return *number_; }
    operator const mpz_class&() const { return *number_; }
    mpz_srcptr get_mpz_t() const { return number_->get_mpz_t(); }

private:
    mpz_class word_;
    const mpz_class* number_;
};

// A result of evaluation: an exact whole number or an IEEE double. A whole number that fits a
// machine word is held in one, so the usual sums need no GMP; larger ones are GMP's.
class Value {
public:
    Value() : data_(std::int64_t{0}) {}
    Value(mpz_class whole) : data_(std::move(whole)) {}
    Value(double real) : data_(real) {}
    Value(int whole) : data_(std::int64_t{whole}) {}
    static Value word(std::int64_t whole) { return Value(Word{whole}); }

    bool is_whole() const { return !std::holds_alternative<double>(data_); }
    bool is_real() const { return std::holds_alternative<double>(data_); }
    // A whole number held in a machine word (a whole number may fit one and still be GMP's).
    bool is_word() const { return std::holds_alternative<std::int64_t>(data_); }
    std::int64_t word() const { return std::get<std::int64_t>(data_); }
    // The whole number as GMP's (for a word, made into one).
    WholeView whole() const { return WholeView(*this); }
    double real() const { return std::get<double>(data_); }
    // -1, 0 or 1 for a whole number.
    int whole_sign() const;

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
    friend class WholeView;
    struct Word {
        std::int64_t value;
    };
    explicit Value(Word word) : data_(word.value) {}

    std::variant<std::int64_t, mpz_class, double> data_;
};

inline WholeView::WholeView(const Value& value) {
    if (const auto* big = std::get_if<mpz_class>(&value.data_)) {
        number_ = big;
        return;
    }
    mpz_set_si(word_.get_mpz_t(), std::get<std::int64_t>(value.data_));
    number_ = &word_;
}

} // namespace velkor
