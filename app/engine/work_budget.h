#pragma once

#include "messages.h"
#include "outcome.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace velkor {

// The whole-number work one evaluation may do, in units of about one bit of a product near the
// size cap, so that no text of the permitted length keeps the window busy. Each operation pays
// what GMP spends on it before it computes; smaller operands cost less per bit (GMP's faster
// multiplication at small sizes), so a unit stays at 1.4–2.8 ns whatever the sizes (GMP 6.2,
// measured for products, quotients and powers), and the limit keeps the worst text under 5 ms.
class WorkBudget {
public:
    static constexpr std::size_t LIMIT = (std::size_t{7} << 20) / 4;

    // Linear passes that do more than add a limb to a limb: a correctly rounded quotient, a
    // division by a small divisor, a logarithm, writing out a power.
    static std::size_t pass(std::size_t bits) { return bits / 16; }
    // A sum or difference runs GMP's fastest loop, one pass over the longer operand: about
    // 0.009 ns a bit here (8.7 µs at 2^20 bits), 0.0054 ns when the shorter fits one limb.
    static std::size_t sum(std::size_t longer_bits, std::size_t shorter_bits) {
        return (shorter_bits <= 64 ? longer_bits / 512 : longer_bits / 256) + 1;
    }
    // A product of two whole numbers of these sizes: GMP splits the longer operand into pieces
    // of the shorter one's size, so it costs (longer / shorter) balanced products.
    static std::size_t product(std::size_t a_bits, std::size_t b_bits) {
        return scaled(2 * std::max(a_bits, b_bits), std::min(a_bits, b_bits));
    }
    // A floor quotient: the smaller of quotient and divisor sets the rate (a quotient of one
    // bit, or a divisor of a few, is a linear pass).
    static std::size_t quotient(std::size_t dividend_bits, std::size_t divisor_bits) {
        const std::size_t quotient_bits =
            dividend_bits > divisor_bits ? dividend_bits - divisor_bits + 1 : 1;
        return scaled(3 * dividend_bits, std::min(quotient_bits, divisor_bits)) +
               pass(dividend_bits);
    }
    // base^exponent by squaring: the squarings (up to half the result's size) and, for each
    // further one bit of the exponent, a product by the base.
    static std::size_t power(std::size_t base_bits, unsigned long exponent) {
        const std::size_t result_bits = base_bits * exponent;
        const auto products = std::size_t(std::max(1, set_bits(exponent)) - 1);
        return scaled(result_bits, result_bits / 2) +
               products * product(result_bits / 2, base_bits) + pass(result_bits);
    }

    // n! (n ≤ 170) by GMP's own method: a few products of small numbers, about 0.35 µs for
    // 170!, charged by the bits of the result.
    static std::size_t factorial(unsigned long n) {
        // Worked out once for every n the factorial takes (lgamma costs as much as 25!).
        static const std::array<std::size_t, 171> units = [] {
            std::array<std::size_t, 171> all{};
            for (std::size_t k = 0; k < all.size(); ++k)
                all[k] = factorial_units(k);
            return all;
        }();
        return n < units.size() ? units[n] : factorial_units(n);
    }

    // False once the work is used up: the operation must then stop with exhausted().
    [[nodiscard]] bool spend(std::size_t units) {
        spent_ += units;
        return spent_ <= LIMIT;
    }
    std::size_t spent() const { return spent_; }
    // About the whole text: no one operation is to blame, so it names no place.
    static Failure exhausted() { return {messages::TOO_MUCH_WORK, std::nullopt, false}; }

private:
    // One round a set bit: exponents are small, and popcount is a library call on x86-64.
    static int set_bits(unsigned long n) {
        int count = 0;
        for (; n != 0; n &= n - 1)
            ++count;
        return count;
    }
    static std::size_t factorial_units(unsigned long n) {
        return std::size_t(std::lgamma(double(n) + 1.0) / std::log(2.0)) / 8 + 1;
    }

    // units × (size / 2^20)^(1/4), at most units: GMP's cost per bit grows that slowly from
    // 32 768 bits on (FFT range); below, it falls with the square root (Toom and schoolbook).
    static std::size_t scaled(std::size_t units, std::size_t size_bits) {
        const double size = double(size_bits) / (1 << 20);
        const double share = size >= 1.0 / 32 ? std::min(1.0, std::sqrt(std::sqrt(size)))
                                              : std::sqrt(size) * std::sqrt(std::sqrt(32.0));
        // ceil without a library call: the charge is finite and far below 2^63.
        const double charge = double(units) * share;
        const auto whole = std::size_t(charge);
        return whole + (double(whole) < charge ? 1 : 0);
    }

    std::size_t spent_ = 0;
};

} // namespace velkor
