#pragma once

#include "small_vector.h"
#include "value.h"

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velkor {

enum class NodeKind : std::uint8_t {
    Number,      // a number literal (True and False included)
    NonNumber,   // a literal the parser knows that is not a number: None, quoted text
    Name,        // a bare name; its span is the name
    Binary,      // left, right
    Unary,       // left is the operand
    Call,        // left is the callee, first_argument the first argument
    Unsupported, // comparisons, and/or, a if b else c, subscripts, attributes, tuples, lists
};

enum class BinaryOp : std::uint8_t {
    Add,
    Sub,
    Mul,
    Div,
    FloorDiv,
    Pow,
    BitOr,
    BitAnd,
    LShift,
    RShift,
    MatMul
};
enum class UnaryOp : std::uint8_t { Plus, Minus, Invert, Not };

// How a number literal is kept in its node: most fit a machine word or a double in place.
enum class Literal : std::uint8_t { Word, Real, Big };

// One node: small, with nothing on the heap; children by index.
struct Node {
    NodeKind kind = NodeKind::Unsupported;
    BinaryOp binary_op = BinaryOp::Add;
    UnaryOp unary_op = UnaryOp::Plus;
    Literal literal = Literal::Word;
    bool ascii = true;        // a name of ASCII characters
    bool has_keyword = false; // a call with a name=value argument, at [keyword_begin, _end)
    std::int32_t left = -1;
    std::int32_t right = -1;
    std::int32_t first_argument = -1; // a call's arguments, linked by next_argument
    std::int32_t next_argument = -1;
    std::int32_t argument_count = 0;
    union {
        std::int64_t word; // Literal::Word
        double real;       // Literal::Real
        std::int64_t big;  // Literal::Big: index into the tree's big literals
    } number = {0};
    std::uint32_t begin = 0; // code points [begin, end) of the normalised text it was read from
    std::uint32_t end = 0;
    std::uint32_t keyword_begin = 0;
    std::uint32_t keyword_end = 0;
};

// A number literal as the parser reads it (ASCII digits, a point, an exponent): a machine word
// for a whole of up to 18 digits, a correctly rounded double for a fraction or an exponent; none
// for a longer whole (GMP's) or a literal of 64 characters or more (false, `value` untouched).
bool small_literal(std::u32string_view literal, Value& value);

// Nodes in one vector, children by index; the root is built last.
struct SyntaxTree {
    std::u32string_view text; // the normalised text the spans point into
    SmallVector<Node, 24> nodes;
    std::vector<mpz_class> big_literals; // whole literals past a machine word
    int root = -1;

    const Node& at(int index) const { return nodes[static_cast<std::size_t>(index)]; }
    Value literal_of(const Node& number) const;
    // A name node's text, NFKC-normalised, as messages report it.
    QString name_of(const Node& name) const;
    // `prefix` and the name, as a message names it, in one string.
    QString message_naming(const QString& prefix, const Node& name) const;
    // Whether a name node names `name` (compared after NFKC).
    bool names(const Node& name, QStringView expected) const;
};

} // namespace velkor
