/*
 * Computes the exact fraction that a typed expression stands for, and gives up with no value at
 * the first step that is unsupported, undefined or too large. The text is normalised and parsed,
 * then ExactEvaluator walks the tree from its root and combines the fractions of each node's
 * operands. Node positions index the normalised text, so text and tree belong together and must
 * outlive the evaluator.
 */
#include "exact_rational.h"

#include "exact_real.h"
#include "normalizer.h"
#include "parser.h"
#include "safe_calculator.h"
#include "work_budget.h"

#include <charconv>

namespace velkor {
namespace {

// Beyond these the value is not worth writing out exactly (nor computing).
constexpr std::size_t MOST_BITS = std::size_t{1} << 14;
// Limits the power of ten a literal can call for, both as written and after its decimal places are
// counted in.
constexpr long MOST_LITERAL_EXPONENT = 400;

// Numerator and denominator both count, since either can grow: 3/4 has 2 + 3 = 5 bits.
std::size_t bits_of(const mpq_class& q) {
    return bit_length(q.get_num()) + bit_length(q.get_den());
}

// "12.5e-3" as the fraction it names.
std::optional<mpq_class> literal_value(std::u32string_view literal) {
    std::string text(literal.begin(), literal.end()); // ASCII digits, ".", "e", sign
    const auto e = text.find_first_of("eE");
    long exponent = 0;
    if (e != std::string::npos) {
        // from_chars does not accept a leading plus sign, so it is stepped over.
        const char* begin = text.data() + e + 1 + (text[e + 1] == '+');
        const auto parsed = std::from_chars(begin, text.data() + text.size(), exponent);
        if (parsed.ec != std::errc() || std::labs(exponent) > MOST_LITERAL_EXPONENT)
            return std::nullopt;
        text.resize(e);
    }
    const auto point = text.find('.');
    if (point != std::string::npos) {
        // Dropping the point scales the digits up, which the exponent must make good. "12.5e-3"
        // becomes 125 with exponent -3 - 1 = -4, that is 125/10000 or 1/80.
        exponent -= long(text.size() - point - 1);
        text.erase(point, 1);
    }
    if (text.empty() || std::labs(exponent) > MOST_LITERAL_EXPONENT) return std::nullopt;
    // The base is given because GMP's default reads a leading zero as octal, and "0.8" has become
    // "08" here.
    mpq_class value(mpz_class(text, 10));
    if (exponent >= 0)
        value *= power_of_ten(static_cast<unsigned long>(exponent));
    else
        value /= power_of_ten(static_cast<unsigned long>(-exponent));
    return value;
}

class ExactEvaluator {
public:
    ExactEvaluator(std::u32string_view text, const SyntaxTree& tree) : text_(text), tree_(tree) {}

    std::optional<mpq_class> value(int index) {
        const Node& node = tree_.at(index);
        std::optional<mpq_class> result;
        switch (node.kind) {
        case NodeKind::Number:
            // A real literal is read again from its own digits, because a double cannot hold a
            // value such as 0.1 exactly.
            result = node.literal != Literal::Real
                         ? std::optional(mpq_class(tree_.literal_of(node).whole().get()))
                         : literal_value(text_.substr(node.begin, node.end - node.begin));
            break;
        case NodeKind::Unary:
            result = unary(node);
            break;
        case NodeKind::Binary:
            result = binary(node);
            break;
        default:
            break;
        }
        // Every node is checked, so an oversized intermediate value ends the evaluation even if
        // later steps would shrink it.
        if (result && bits_of(*result) > MOST_BITS) return std::nullopt;
        return result;
    }

private:
    std::optional<mpq_class> unary(const Node& node) {
        if (node.unary_op != UnaryOp::Plus && node.unary_op != UnaryOp::Minus) return std::nullopt;
        auto operand = value(node.left);
        if (operand && node.unary_op == UnaryOp::Minus) *operand = -*operand;
        return operand;
    }

    std::optional<mpq_class> binary(const Node& node) {
        auto a = value(node.left);
        if (!a) return std::nullopt;
        auto b = value(node.right);
        if (!b) return std::nullopt;
        // A sum or quotient of fractions is a few products of their parts and a gcd.
        if (!budget_.spend(4 * WorkBudget::product(bits_of(*a), bits_of(*b)))) return std::nullopt;
        switch (node.binary_op) {
        case BinaryOp::Add:
            return mpq_class(*a + *b);
        case BinaryOp::Sub:
            return mpq_class(*a - *b);
        case BinaryOp::Mul:
            return mpq_class(*a * *b);
        case BinaryOp::Div:
            // GMP stops the program on a zero divisor, so this has to be caught first.
            if (sgn(*b) == 0) return std::nullopt;
            return mpq_class(*a / *b);
        case BinaryOp::FloorDiv: {
            if (sgn(*b) == 0) return std::nullopt;
            const mpq_class q = *a / *b;
            mpz_class floor;
            mpz_fdiv_q(floor.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
            return mpq_class(floor);
        }
        case BinaryOp::Pow:
            return power(*a, *b);
        default:
            return std::nullopt;
        }
    }

    std::optional<mpq_class> power(const mpq_class& base, const mpq_class& exponent) {
        // Only a whole exponent is sure to keep the result a fraction. Its size is checked before
        // it is narrowed to long.
        if (exponent.get_den() != 1 || abs(exponent) > SafeCalculator::MAX_EXPONENT)
            return std::nullopt;
        const long n = exponent.get_num().get_si();
        if (n < 0 && sgn(base) == 0) return std::nullopt;
        const auto times = static_cast<unsigned long>(std::labs(n));
        // Tested before any power is built. A base of 3/4 has 5 bits, so a power of 4000 would
        // count as 20000 bits and be refused against 16384.
        if (bits_of(base) * times > MOST_BITS) return std::nullopt;
        mpq_class result;
        mpz_pow_ui(result.get_num_mpz_t(), base.get_num_mpz_t(), times);
        mpz_pow_ui(result.get_den_mpz_t(), base.get_den_mpz_t(), times);
        result.canonicalize();
        // The inverse keeps its sign on the numerator: -2/3 to the -3 is first -8/27 and then
        // -27/8.
        if (n < 0) result = 1 / result;
        return result;
    }

    std::u32string_view text_;
    const SyntaxTree& tree_;
    // One budget serves the whole tree, so many small operations add up just as one large one
    // does.
    WorkBudget budget_;
};

} // namespace

std::optional<mpq_class> exact_rational(QStringView typed) {
    // Overlong input is turned away before the cost of normalising it; the result is measured
    // again below.
    if (least_normalized_length(typed) > SafeCalculator::MAX_LENGTH) return std::nullopt;
    const std::u32string text = normalize_trimmed(trimmed_code_points(typed));
    if (text.empty() || text.size() > SafeCalculator::MAX_LENGTH) return std::nullopt;
    const auto tree = parse_expression(text);
    if (!tree) return std::nullopt;
    return ExactEvaluator(text, *tree).value(tree->root);
}

} // namespace velkor
