#pragma once

#include "value.h"

#include <QString>
#include <optional>
#include <vector>

namespace velkor {

enum class NodeKind {
    Number,      // a number literal (True and False included)
    NonNumber,   // a literal the parser knows that is not a number: None, quoted text
    Name,        // a bare name, NFKC-normalised
    Binary,      // left, right
    Unary,       // left is the operand
    Call,        // left is the callee, args the positional arguments
    Unsupported, // comparisons, and/or, a if b else c, subscripts, attributes, tuples, lists
};

enum class BinaryOp { Add, Sub, Mul, Div, FloorDiv, Pow, BitOr, BitAnd, LShift, RShift, MatMul };
enum class UnaryOp { Plus, Minus, Invert, Not };

struct Node {
    NodeKind kind = NodeKind::Unsupported;
    BinaryOp binary_op = BinaryOp::Add;
    UnaryOp unary_op = UnaryOp::Plus;
    std::optional<Value> value;
    QString name;
    int left = -1;
    int right = -1;
    std::vector<int> args;
    std::optional<Place> keyword; // the first name=value argument of a call, refused
    std::size_t begin = 0; // code points [begin, end) of the normalised text it was read from
    std::size_t end = 0;
};

// Nodes in one vector, children by index; the root is built last.
struct SyntaxTree {
    std::vector<Node> nodes;
    int root = -1;

    const Node& at(int index) const { return nodes[static_cast<std::size_t>(index)]; }
};

} // namespace velkor
