#include "safe_calculator.h"

#include "arithmetic.h"
#include "evaluation_error.h"
#include "messages.h"
#include "normalizer.h"
#include "parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velkor {
namespace {

// An ASCII name compared as typed (no NFKC): its length and first letter rule out most entries.
bool same_ascii_name(std::u32string_view typed, QStringView name) {
    // The empty test must come before front(), which is undefined on an empty view. Equal lengths
    // also keep std::equal below from reading past the end of the name.
    if (typed.size() != std::size_t(name.size()) || typed.empty() ||
        typed.front() != name.front().unicode())
        return false;
    return std::equal(typed.begin(), typed.end(), name.begin(),
                      [](char32_t c, QChar n) { return c == n.unicode(); });
}

// A place in the normalised text as code points of the text as given: through the normaliser's
// origins to the trimmed code points, then past the white space trimmed before (all of it BMP).
Place place_in_typed(const std::u32string& trimmed, Place place, qsizetype leading) {
    const std::vector<Place> origins = normalized_origins(trimmed);
    const auto origin = [&](std::size_t i) {
        return i < origins.size() ? origins[i] : Place{trimmed.size(), trimmed.size()};
    };
    const Place at = typed_span(place, origin);
    const auto shift = std::size_t(leading);
    return {shift + at.begin, shift + at.end};
}

// A normalised text parsed and evaluated; inlined where every line passes.
[[gnu::always_inline]] inline Outcome<Value> evaluated(const SafeCalculator& calculator,
                                                       std::u32string_view text, bool shown) {
    if (text.empty()) return Failure{messages::EMPTY_INPUT};
    if (text.size() > SafeCalculator::MAX_LENGTH) return Failure{messages::TOO_LONG};
    SyntaxTree tree;
    if (std::optional<Failure> unparsed = parse_into(text, tree)) return *unparsed;
    WorkBudget budget;
    return calculator._eval_node(tree, tree.root, budget, shown);
}

} // namespace

const std::array<SafeCalculator::Constant, 4> SafeCalculator::CONSTANTS = {{
    {u"pi", std::numbers::pi},
    {u"π", std::numbers::pi},
    {u"e", std::numbers::e},
    {u"tau", 2.0 * std::numbers::pi},
}};

// A row out of step with its enum value is not found by binary_function, and its operator then
// fails as unsupported instead of running the wrong arithmetic.
const std::array<std::pair<BinaryOp, SafeCalculator::BinaryFunction>, 6> SafeCalculator::BIN_OPS = {
    {
        {BinaryOp::Add, arithmetic::add},
        {BinaryOp::Sub, arithmetic::subtract},
        {BinaryOp::Mul, arithmetic::multiply},
        {BinaryOp::Div, arithmetic::true_divide},
        {BinaryOp::FloorDiv, arithmetic::floor_divide},
        {BinaryOp::Pow, arithmetic::power},
    }};

const std::array<std::pair<UnaryOp, SafeCalculator::UnaryFunction>, 2> SafeCalculator::UNARY_OPS = {
    {
        {UnaryOp::Plus, arithmetic::plus},
        {UnaryOp::Minus, arithmetic::negate},
    }};

SafeCalculator::SafeCalculator(QString angle_mode) : angle_mode(std::move(angle_mode)) {}

QString SafeCalculator::normalize(const QString& expression) {
    return normalize_expression(expression);
}

// The exception carries the message alone; a caller that needs the place has to use try_evaluate.
Value SafeCalculator::evaluate(const QString& expression) const {
    auto value = try_evaluate(expression);
    if (!value) throw EvaluationError(value.failure().message);
    return *std::move(value);
}

Outcome<Value> SafeCalculator::evaluate_normalized(std::u32string_view text, bool shown) const {
    return evaluated(*this, text, shown);
}

Outcome<Value> SafeCalculator::try_evaluate(QString expression, bool with_place, bool shown) const {
    // Most texts have no white space at either end: Qt's trimming is a call even then.
    const QStringView whole_text(expression);
    const bool bare =
        !whole_text.isEmpty() && !whole_text.front().isSpace() && !whole_text.back().isSpace();
    const QStringView trimmed = bare ? whole_text : whole_text.trimmed();
    const qsizetype leading = trimmed.data() - expression.constData();
    // A failure is placed in the typed text, kept for that (an absurd line is released instead).
    const bool placeable = with_place && std::size_t(expression.size()) <= PLACED_LENGTH;
    ShortNormalized room;
    std::u32string long_text;
    std::u32string_view text;
    const auto short_text = normalize_short(trimmed, room);
    if (short_text) {
        text = *short_text;
    } else {
        if (least_normalized_length(trimmed) > MAX_LENGTH) return Failure{messages::TOO_LONG};
        std::u32string code_points = trimmed_code_points(trimmed);
        if (!placeable) expression = QString();
        long_text = normalize_trimmed(std::move(code_points));
        text = long_text;
    }
    Outcome<Value> result = evaluated(*this, text, shown);
    if (result || !result.failure().place) return result;
    Failure failure = result.failure();
    if (!placeable) {
        failure.place = std::nullopt;
    } else if (const auto at = short_text ? room.typed_place(*failure.place) : std::nullopt) {
        const auto shift = std::size_t(leading);
        failure.place = Place{shift + at->begin, shift + at->end};
    } else {
        failure.place = place_in_typed(trimmed_code_points(expression), *failure.place, leading);
    }
    return failure;
}

// The tables are in the order of the operators, so an operator is its index there.
SafeCalculator::BinaryFunction SafeCalculator::binary_function(BinaryOp op) {
    const auto at = std::size_t(op);
    // A null result covers both a value beyond the table and a row that does not match;
    // eval_binary turns it into a failure.
    return at < BIN_OPS.size() && BIN_OPS[at].first == op ? BIN_OPS[at].second : nullptr;
}

SafeCalculator::BinaryFunction SafeCalculator::shown_function(BinaryOp op) {
    if (op == BinaryOp::Mul) return arithmetic::multiply_shown;
    if (op == BinaryOp::Pow) return arithmetic::power_shown;
    return binary_function(op);
}

SafeCalculator::UnaryFunction SafeCalculator::unary_function(UnaryOp op) {
    const auto at = std::size_t(op);
    return at < UNARY_OPS.size() && UNARY_OPS[at].first == op ? UNARY_OPS[at].second : nullptr;
}

bool SafeCalculator::exponent_too_large(const Value& exponent) {
    // Comparing against both bounds avoids negating the word, which would overflow for the
    // smallest 64-bit value. MAX_EXPONENT itself passes with either sign, and an infinite real
    // exponent is caught below.
    if (exponent.is_word())
        return exponent.word() > MAX_EXPONENT || exponent.word() < -MAX_EXPONENT;
    if (exponent.is_whole()) return abs(exponent.whole().get()) > MAX_EXPONENT;
    return std::fabs(exponent.real()) > MAX_EXPONENT; // false for NaN
}

const SafeCalculator::Constant* SafeCalculator::constant_named(std::u32string_view ascii_name) {
    for (const auto& constant : CONSTANTS)
        if (same_ascii_name(ascii_name, constant.name)) return &constant;
    return nullptr;
}

const FunctionEntry* SafeCalculator::function_named(std::u32string_view ascii_name) {
    // No two functions share their first two letters (every name has two): those find the one
    // entry to compare, instead of a walk through the table.
    static const auto by_letters = [] {
        std::array<std::int8_t, 26 * 26> at{};
        at.fill(-1);
        const auto table = function_table();
        for (std::size_t i = 0; i < table.size(); ++i)
            at[std::size_t(table[i].name[0].unicode() - u'a') * 26 +
               std::size_t(table[i].name[1].unicode() - u'a')] = std::int8_t(i);
        return at;
    }();
    const auto letter = [&](std::size_t i) { return std::size_t(ascii_name[i] - U'a'); };
    if (ascii_name.size() < 2 || letter(0) >= 26 || letter(1) >= 26) return nullptr;
    const std::int8_t at = by_letters[letter(0) * 26 + letter(1)];
    if (at < 0) return nullptr;
    const FunctionEntry& f = function_table()[std::size_t(at)];
    return same_ascii_name(ascii_name, f.name) ? &f : nullptr;
}

const SafeCalculator::Constant* SafeCalculator::constant_named(const SyntaxTree& tree,
                                                               const Node& name) {
    // The ASCII route compares the characters in place. Other names go through the tree's own
    // comparison, the only way the "π" entry can be matched.
    if (name.ascii) return constant_named(tree.text.substr(name.begin, name.end - name.begin));
    for (const auto& constant : CONSTANTS)
        if (tree.names(name, constant.name)) return &constant;
    return nullptr;
}

const FunctionEntry* SafeCalculator::function_named(const SyntaxTree& tree, const Node& name) {
    if (name.ascii) return function_named(tree.text.substr(name.begin, name.end - name.begin));
    for (const auto& f : function_table())
        if (tree.names(name, f.name)) return &f;
    return nullptr;
}

Outcome<Value> SafeCalculator::call(const FunctionEntry& function, std::span<const Value> args,
                                    WorkBudget& budget) const {
    // The factorial checks its argument and makes it whole itself (checked_factorial_argument).
    return function.call(AngleMode{degrees()}, args, budget);
}

Outcome<Value> SafeCalculator::_eval_node(const SyntaxTree& tree, int index, WorkBudget& budget,
                                          bool shown) const {
    const Node& node = tree.at(index);
    Outcome<Value> result = [&]() -> Outcome<Value> {
        switch (node.kind) {
        case NodeKind::Number:
            return tree.literal_of(node);
        case NodeKind::NonNumber:
            return Failure{messages::INVALID_VALUE};
        case NodeKind::Name:
            return eval_name(tree, node);
        case NodeKind::Binary:
            return eval_binary(tree, node, budget, shown);
        case NodeKind::Unary:
            return eval_unary(tree, node, budget, shown);
        case NodeKind::Call:
            return eval_call(tree, node, budget);
        case NodeKind::Unsupported:
            break;
        }
        return Failure{messages::UNSUPPORTED_EXPRESSION};
    }();
    // A failure that has no place yet lies in this node: the name, the call, the operation. One
    // return of the one outcome, which is built in the caller's place.
    if (!result && !result.failure().place && result.failure().placeable && node.end > node.begin)
        result.failure().place = Place{node.begin, node.end};
    return result;
}

Outcome<Value> SafeCalculator::eval_name(const SyntaxTree& tree, const Node& node) const {
    // Only constants are looked up, so a function's name written without a call ends as an unknown
    // name.
    if (const Constant* constant = constant_named(tree, node)) return constant->value;
    return Failure{tree.message_naming(messages::UNKNOWN_NAME, node)};
}

Outcome<Value> SafeCalculator::eval_binary(const SyntaxTree& tree, const Node& node,
                                           WorkBudget& budget, bool shown) const {
    // Only the result itself is shown: its operands may be as large as the cap allows.
    const BinaryFunction operation =
        shown ? shown_function(node.binary_op) : binary_function(node.binary_op);
    if (!operation) return Failure{messages::UNSUPPORTED_OPERATION};
    auto left = _eval_node(tree, node.left, budget);
    if (!left) return left;
    auto right = _eval_node(tree, node.right, budget);
    if (!right) return right;
    if (node.binary_op == BinaryOp::Pow && exponent_too_large(*right)) {
        const Node& exponent = tree.at(node.right);
        return Failure{messages::EXPONENT_TOO_LARGE, Place{exponent.begin, exponent.end}};
    }
    return operation(*left, *right, budget);
}

Outcome<Value> SafeCalculator::eval_unary(const SyntaxTree& tree, const Node& node,
                                          WorkBudget& budget, bool shown) const {
    const UnaryFunction operation = unary_function(node.unary_op);
    if (!operation) return Failure{messages::UNSUPPORTED_SIGN};
    // A sign keeps its operand's size: what it shows, that operand shows.
    auto operand = _eval_node(tree, node.left, budget, shown);
    if (!operand) return operand;
    return operation(*std::move(operand));
}

Outcome<Value> SafeCalculator::eval_call(const SyntaxTree& tree, const Node& node,
                                         WorkBudget& budget) const {
    const Node& callee = tree.at(node.left);
    const Place at_callee{callee.begin, callee.end};
    // The callee is never evaluated as a value: it must be a plain name, and it is looked up among
    // the functions only.
    if (callee.kind != NodeKind::Name) return Failure{messages::INVALID_FUNCTION, at_callee};
    const FunctionEntry* function = function_named(tree, callee);
    if (!function)
        return Failure{tree.message_naming(messages::UNSUPPORTED_FUNCTION, callee), at_callee};
    if (node.has_keyword)
        return Failure{messages::UNSUPPORTED_EXPRESSION,
                       Place{node.keyword_begin, node.keyword_end}};
    // The functions take one or two values: those live on the stack, more on the heap.
    const auto count = std::size_t(node.argument_count);
    std::array<Value, 4> few;
    // Up to four arguments leave this vector empty and use the front of the array; a fifth makes
    // the vector hold all five. A call without arguments gets an empty span.
    std::vector<Value> many(count > few.size() ? count : 0);
    const std::span<Value> args =
        many.empty() ? std::span<Value>(few).first(count) : std::span<Value>(many);
    std::size_t i = 0;
    // The arguments form a linked list of node indexes that ends at a negative one. Its length
    // must equal argument_count, which sized the span, since the writes below are not
    // bounds-checked.
    for (int argument = node.first_argument; argument >= 0;
         argument = tree.at(argument).next_argument) {
        auto value = _eval_node(tree, argument, budget);
        if (!value) return value;
        args[i++] = *std::move(value);
    }
    return call(*function, args, budget);
}

// Builds the same AngleMode as call(), so a direct conversion agrees with what the functions do.
double SafeCalculator::_to_angle(double x) const {
    return AngleMode{degrees()}.to_angle(x);
}

double SafeCalculator::_from_angle(double x) const {
    return AngleMode{degrees()}.from_angle(x);
}

} // namespace velkor
