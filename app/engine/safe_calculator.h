#pragma once

#include "math_functions.h"
#include "syntax_tree.h"
#include "value.h"
#include "work_budget.h"

#include <QString>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace velkor {

// Turns the text of an expression into a value; nothing outside its tables can run.
// Make a fresh instance per evaluation: it keeps nothing but its angle mode.
class SafeCalculator {
public:
    explicit SafeCalculator(QString angle_mode = QStringLiteral("DEG"));

    struct Constant {
        QStringView name;
        double value;
    };
    using BinaryFunction = Outcome<Value> (*)(const Value&, const Value&, WorkBudget&);
    using UnaryFunction = Value (*)(Value);

    static const std::array<Constant, 4> CONSTANTS;
    static const std::array<std::pair<BinaryOp, BinaryFunction>, 6> BIN_OPS;
    static const std::array<std::pair<UnaryOp, UnaryFunction>, 2> UNARY_OPS;

    // Longest accepted text, in code points after normalisation.
    static constexpr std::size_t MAX_LENGTH = 360;
    static constexpr int MAX_EXPONENT = 15;
    // Failures in texts up to this many code points (before normalising) carry their place.
    static constexpr std::size_t PLACED_LENGTH = 65536;

    static QString normalize(const QString& expression);
    // The value of the text; throws EvaluationError with the failure's message.
    Value evaluate(const QString& expression) const;
    // The same without throwing: what the window and the tools call on every text. A text
    // handed over with std::move is released once read, which keeps an absurd line cheap.
    // Without `with_place` a failure carries no place (and costs nothing to place). With
    // `shown`, the value is to be shown: a whole power or product at the top (under its signs)
    // that fmt_num could not show fails with fmt_num's message before it is computed.
    Outcome<Value> try_evaluate(QString expression, bool with_place = true,
                                bool shown = false) const;
    // The value of a text already normalised (a Source's), its failure placed in that text.
    Outcome<Value> evaluate_normalized(std::u32string_view text, bool shown = false) const;

    // With `shown`, the node's value is the one to be shown, as above.
    Outcome<Value> _eval_node(const SyntaxTree& tree, int index, WorkBudget& budget,
                              bool shown = false) const;
    double _to_angle(double x) const;
    double _from_angle(double x) const;
    // Angles in degrees (the mode "DEG"), where the classic ones have exact values.
    bool degrees() const {
        static constexpr QStringView DEG(u"DEG"); // measured once, not on every call
        return angle_mode == DEG;
    }

    const QString angle_mode;

private:
    // Whether a power's exponent is past MAX_EXPONENT.
    static bool exponent_too_large(const Value& exponent);
    // The constant or function a name names, if any: an ASCII name as typed, a name node also
    // after NFKC.
    static const Constant* constant_named(std::u32string_view ascii_name);
    static const FunctionEntry* function_named(std::u32string_view ascii_name);
    static const Constant* constant_named(const SyntaxTree& tree, const Node& name);
    static const FunctionEntry* function_named(const SyntaxTree& tree, const Node& name);
    // A function applied to its arguments in this instance's angle mode.
    Outcome<Value> call(const FunctionEntry& function, std::span<const Value> args,
                        WorkBudget& budget) const;

    // The operation of an operator or sign; none for those outside the tables.
    static BinaryFunction binary_function(BinaryOp op);
    // The same for a result to be shown: a product or power too long to show is not computed.
    static BinaryFunction shown_function(BinaryOp op);
    static UnaryFunction unary_function(UnaryOp op);
    Outcome<Value> eval_name(const SyntaxTree& tree, const Node& node) const;
    Outcome<Value> eval_binary(const SyntaxTree& tree, const Node& node, WorkBudget& budget,
                               bool shown) const;
    Outcome<Value> eval_unary(const SyntaxTree& tree, const Node& node, WorkBudget& budget,
                              bool shown) const;
    Outcome<Value> eval_call(const SyntaxTree& tree, const Node& node, WorkBudget& budget) const;
};

} // namespace velkor
