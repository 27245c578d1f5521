#include "parser.h"

#include "exact_real.h"
#include "messages.h"
#include "tokenizer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <optional>

namespace velkor {
namespace {

// The regular left-associative levels, loosest first; the last level sits above unary.
constexpr std::size_t BINARY_LEVELS = 5;

// The level and operation of a binary operator symbol (level BINARY_LEVELS when it is none).
constexpr std::pair<std::size_t, BinaryOp> binary_operator(Symbol symbol) {
    switch (symbol) {
    case Symbol::Bar:
        return {0, BinaryOp::BitOr};
    case Symbol::Amp:
        return {1, BinaryOp::BitAnd};
    case Symbol::LShift:
        return {2, BinaryOp::LShift};
    case Symbol::RShift:
        return {2, BinaryOp::RShift};
    case Symbol::Plus:
        return {3, BinaryOp::Add};
    case Symbol::Minus:
        return {3, BinaryOp::Sub};
    case Symbol::Star:
        return {4, BinaryOp::Mul};
    case Symbol::Slash:
        return {4, BinaryOp::Div};
    case Symbol::FloorDiv:
        return {4, BinaryOp::FloorDiv};
    case Symbol::At:
        return {4, BinaryOp::MatMul};
    default:
        return {BINARY_LEVELS, BinaryOp::Add};
    }
}

constexpr std::array<Symbol, 8> COMPARISONS = {
    Symbol::Less,  Symbol::Greater,  Symbol::LessEqual, Symbol::GreaterEqual,
    Symbol::Equal, Symbol::NotEqual, Symbol::In,        Symbol::Is};

bool is_sign(const Token& token) {
    return token.kind == TokenKind::Symbol &&
           (token.symbol == Symbol::Plus || token.symbol == Symbol::Minus ||
            token.symbol == Symbol::Tilde);
}

bool is_keyword_token(const Token& token) {
    return token.kind == TokenKind::Symbol && is_keyword_operator(token.symbol);
}

// Keywords after which no expression can begin.
constexpr std::array<Symbol, 6> NOT_STARTING = {Symbol::And,  Symbol::Or, Symbol::If,
                                                Symbol::Else, Symbol::In, Symbol::Is};

class Parser {
public:
    // `plain`: no word operator and no comparison among the tokens.
    Parser(std::u32string_view text, const Tokens& tokens, SyntaxTree& tree, bool plain)
        : text_(text), tokens_(tokens.data()), last_(tokens.size() - 1), tree_(tree),
          plain_(plain) {
        tree_.text = text;
        tree_.nodes.reserve(tokens.size());
    }

    std::optional<Failure> run() {
        // input: testlist NEWLINE* END
        tree_.root = testlist();
        while (peek().kind == TokenKind::Newline)
            ++pos_;
        if (peek().kind != TokenKind::End) fail_unexpected();
        return std::move(failure_);
    }

private:
    // After the first failure the parser stands at the end of the text, so the descent returns
    // at once and keeps the first message. Nothing may consume End: every step past a token
    // first looks at its kind.
    const Token& peek() const {
        assert(pos_ <= last_);
        return tokens_[pos_];
    }
    const Token& peek(std::size_t ahead) const { return tokens_[std::min(pos_ + ahead, last_)]; }
    bool accept(Symbol symbol) {
        if (!peek().is(symbol)) return false;
        ++pos_;
        return true;
    }
    // `opening` is the token index of the bracket being closed: an unclosed one is the place.
    void expect_closing(Symbol symbol, std::size_t opening) {
        if (accept(symbol)) return;
        if (peek().kind == TokenKind::End || peek().kind == TokenKind::Newline)
            fail(messages::SYNTAX_UNCLOSED, span(opening));
        else
            fail_unexpected();
    }
    Place span(std::size_t token) const { return {tokens_[token].begin, tokens_[token].end}; }
    int fail(const QString& message, Place place) {
        if (!failure_) failure_ = Failure{message, place};
        pos_ = last_;
        return -1;
    }
    // Only line breaks (or nothing) up to the end: the text stops before it is complete.
    bool at_end() const {
        for (std::size_t i = pos_; i <= last_; ++i)
            if (tokens_[i].kind != TokenKind::Newline) return tokens_[i].kind == TokenKind::End;
        return true;
    }
    // Whether a bracket opened before the current token is still open.
    bool closes_a_bracket() const {
        int depth = 0;
        for (std::size_t i = 0; i < pos_; ++i)
            depth += tokens_[i].is(Symbol::LParen) || tokens_[i].is(Symbol::LBracket)   ? 1
                     : tokens_[i].is(Symbol::RParen) || tokens_[i].is(Symbol::RBracket) ? -1
                                                                                        : 0;
        return depth > 0;
    }
    // The unexpected token is the place; an incomplete text is placed at the operator left
    // without its operand, or at its end. A line break ends the expression whatever follows it,
    // so "1+", a break, "2" is the incomplete "1+".
    int fail_unexpected() {
        if (failure_) return -1;
        const Token& t = peek();
        const bool after_operator = pos_ > 0 && tokens_[pos_ - 1].kind == TokenKind::Symbol &&
                                    !tokens_[pos_ - 1].is(Symbol::RParen) &&
                                    !tokens_[pos_ - 1].is(Symbol::RBracket);
        const bool ends = t.kind == TokenKind::End || t.kind == TokenKind::Newline;
        if (ends && after_operator) return fail(messages::SYNTAX_INCOMPLETE, span(pos_ - 1));
        if (t.kind == TokenKind::End || (t.kind == TokenKind::Newline && at_end()))
            return fail(messages::SYNTAX_INCOMPLETE, Place{t.begin, t.begin});
        if (t.is(Symbol::RParen) || t.is(Symbol::RBracket)) {
            // "(1+)": the bracket is needed, the operand is what is missing.
            const bool operand_missing = after_operator && !tokens_[pos_ - 1].is(Symbol::LParen) &&
                                         !tokens_[pos_ - 1].is(Symbol::LBracket) &&
                                         !tokens_[pos_ - 1].is(Symbol::Comma);
            if (operand_missing && closes_a_bracket())
                return fail(messages::SYNTAX_INCOMPLETE, span(pos_ - 1));
            return fail(messages::SYNTAX_UNOPENED, span(pos_));
        }
        return fail(messages::SYNTAX, span(pos_));
    }

    // A node read from tokens [first, pos_), built in place by `fill` (its children are in
    // the tree already).
    template <typename Fill> int add(NodeKind kind, std::size_t first, Fill fill) {
        Node& node = tree_.nodes.emplace_back();
        node.kind = kind;
        if (!failure_ && pos_ > first) {
            node.begin = tokens_[first].begin;
            node.end = tokens_[pos_ - 1].end;
        }
        fill(node);
        return static_cast<int>(tree_.nodes.size()) - 1;
    }
    int add(NodeKind kind, std::size_t first) {
        return add(kind, first, [](Node&) {});
    }
    int unsupported(std::size_t first) { return add(NodeKind::Unsupported, first); }

    bool starts_expression() const {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Number:
        case TokenKind::String:
        case TokenKind::Name:
            return true;
        case TokenKind::Symbol:
            if (t.symbol >= Symbol::True)
                return std::find(NOT_STARTING.begin(), NOT_STARTING.end(), t.symbol) ==
                       NOT_STARTING.end();
            return t.symbol == Symbol::LParen || t.symbol == Symbol::LBracket ||
                   t.symbol == Symbol::Plus || t.symbol == Symbol::Minus ||
                   t.symbol == Symbol::Tilde;
        default:
            return false;
        }
    }

    // testlist: test ("," test)* [","]   -- more than one item makes a tuple
    int testlist() {
        const std::size_t first = pos_;
        const int item = test();
        if (!peek().is(Symbol::Comma)) return item;
        while (accept(Symbol::Comma) && starts_expression())
            test();
        return unsupported(first);
    }

    // test: or_test ["if" or_test "else" test]   -- straight to the operators when the text
    // holds no word operator and no comparison, as nearly every one does
    int test() {
        if (plain_) return binary(0);
        const std::size_t first = pos_;
        const int value = or_test();
        if (!accept(Symbol::If)) return value;
        or_test();
        if (!accept(Symbol::Else)) fail_unexpected();
        test();
        return unsupported(first);
    }

    // or_test: and_test ("or" and_test)*;  and_test: not_test ("and" not_test)*
    int or_test() { return joined_by(Symbol::Or, &Parser::and_test); }
    int and_test() { return joined_by(Symbol::And, &Parser::not_test); }
    int joined_by(Symbol word, int (Parser::*operand)()) {
        const std::size_t first = pos_;
        int node = (this->*operand)();
        while (accept(word)) {
            (this->*operand)();
            node = unsupported(first);
        }
        return node;
    }

    // not_test: "not" not_test | comparison
    int not_test() {
        const std::size_t first = pos_;
        if (!accept(Symbol::Not)) return comparison();
        const int operand = not_test();
        return add(NodeKind::Unary, first, [&](Node& node) {
            node.unary_op = UnaryOp::Not;
            node.left = operand;
        });
    }

    bool accept_comparison() {
        const Token& t = peek();
        if (t.kind != TokenKind::Symbol) return false;
        if (t.symbol == Symbol::Not) {
            if (!peek(1).is(Symbol::In)) return false;
            pos_ += 2;
            return true;
        }
        if (std::find(COMPARISONS.begin(), COMPARISONS.end(), t.symbol) == COMPARISONS.end())
            return false;
        ++pos_;
        if (t.symbol == Symbol::Is) accept(Symbol::Not);
        return true;
    }

    // comparison: binary (comp_op binary)*
    int comparison() {
        const std::size_t first = pos_;
        int node = binary(0);
        while (accept_comparison()) {
            binary(0);
            node = unsupported(first);
        }
        return node;
    }

    // binary(level): unary (op binary(level of op + 1))*, for operators of `level` or tighter
    // (precedence climbing: one call per operand, not one per level)
    int binary(std::size_t min_level) {
        const std::size_t first = pos_;
        int left = unary();
        for (;;) {
            if (peek().kind != TokenKind::Symbol) return left;
            const auto found = binary_operator(peek().symbol);
            const std::size_t level = found.first;
            if (level >= BINARY_LEVELS || level < min_level) return left;
            ++pos_;
            const int right = binary(level + 1);
            left = add(NodeKind::Binary, first, [&](Node& node) {
                node.binary_op = found.second;
                node.left = left;
                node.right = right;
            });
        }
    }

    // unary: ("+" | "-" | "~") unary | power   -- read as a loop: chains can be long
    int unary() {
        const std::size_t first = pos_; // the signs are tokens first .. pos_ - 1
        while (is_sign(peek()))
            ++pos_;
        const std::size_t signs = pos_ - first;
        int node = power();
        for (std::size_t i = signs; i-- > 0;) {
            const Symbol sign = tokens_[first + i].symbol;
            node = add(NodeKind::Unary, first + i, [&](Node& wrapper) {
                wrapper.unary_op = sign == Symbol::Plus    ? UnaryOp::Plus
                                   : sign == Symbol::Minus ? UnaryOp::Minus
                                                           : UnaryOp::Invert;
                wrapper.left = node;
            });
        }
        return node;
    }

    // power: primary ["**" unary]
    int power() {
        const std::size_t first = pos_;
        const int base = primary();
        if (!accept(Symbol::Power)) return base;
        const int exponent = unary();
        return add(NodeKind::Binary, first, [&](Node& node) {
            node.binary_op = BinaryOp::Pow;
            node.left = base;
            node.right = exponent;
        });
    }

    // primary: atom ( "(" arguments ")" | "[" testlist "]" | "." NAME )*
    int primary() {
        const std::size_t first = pos_;
        int node = atom();
        for (;;) {
            if (peek().kind != TokenKind::Symbol) return node; // most operands end here
            if (accept(Symbol::LParen)) {
                node = call(node, first, pos_ - 1);
            } else if (accept(Symbol::LBracket)) {
                const std::size_t opening = pos_ - 1;
                testlist();
                expect_closing(Symbol::RBracket, opening);
                node = unsupported(first);
            } else if (accept(Symbol::Dot)) {
                // Only the name is taken: after a failure the parser stays on End.
                if (peek().kind == TokenKind::Name)
                    ++pos_;
                else
                    fail_unexpected();
                node = unsupported(first);
            } else {
                return node;
            }
        }
    }

    // arguments: [argument ("," argument)* [","]];  argument: [NAME "="] test
    int call(int callee, std::size_t first, std::size_t opening) {
        std::optional<Place> keyword;
        int first_argument = -1;
        int last_argument = -1;
        int count = 0;
        while (!peek().is(Symbol::RParen)) {
            if (peek().kind == TokenKind::Name && peek(1).is(Symbol::Assign)) {
                const std::size_t name = pos_;
                pos_ += 2;
                test();
                if (!keyword && !failure_)
                    keyword = Place{tokens_[name].begin, tokens_[pos_ - 1].end};
            } else if (const int argument = test(); argument >= 0) {
                // Each argument names the next: the call needs no list of its own.
                (last_argument >= 0 ? tree_.nodes[std::size_t(last_argument)].next_argument
                                    : first_argument) = argument;
                last_argument = argument;
                ++count;
            }
            if (!accept(Symbol::Comma)) break;
        }
        expect_closing(Symbol::RParen, opening);
        return add(NodeKind::Call, first, [&](Node& node) {
            node.left = callee;
            node.first_argument = first_argument;
            node.argument_count = count;
            node.has_keyword = keyword.has_value();
            if (keyword) {
                node.keyword_begin = static_cast<std::uint32_t>(keyword->begin);
                node.keyword_end = static_cast<std::uint32_t>(keyword->end);
            }
        });
    }

    // atom: "(" [testlist] ")" | "[" [testlist] "]" | NAME | NUMBER | STRING | keyword literal
    int atom() {
        const std::size_t first = pos_;
        const Token& t = peek();
        if (t.kind == TokenKind::Number) {
            ++pos_;
            return number(text_.substr(t.begin, t.end - t.begin), first);
        }
        if (accept(Symbol::LParen)) {
            if (accept(Symbol::RParen)) return unsupported(first); // the empty tuple
            const int inner = testlist();
            expect_closing(Symbol::RParen, first);
            return inner;
        }
        if (accept(Symbol::LBracket)) {
            if (!peek().is(Symbol::RBracket)) testlist();
            expect_closing(Symbol::RBracket, first);
            return unsupported(first);
        }
        switch (t.kind) {
        case TokenKind::Number:
            ++pos_;
            return number(text_.substr(t.begin, t.end - t.begin), first);
        case TokenKind::String:
            ++pos_;
            return add(NodeKind::NonNumber, first);
        case TokenKind::Name:
            ++pos_;
            return add(NodeKind::Name, first, [&](Node& node) { node.ascii = t.ascii; });
        case TokenKind::Symbol:
            return keyword_literal(t.symbol);
        default:
            return fail_unexpected();
        }
    }

    int keyword_literal(Symbol symbol) {
        const std::size_t first = pos_;
        if (symbol == Symbol::True || symbol == Symbol::False) {
            ++pos_;
            return add(NodeKind::Number, first,
                       [&](Node& node) { node.number.word = symbol == Symbol::True ? 1 : 0; });
        }
        if (symbol == Symbol::NoneLiteral) {
            ++pos_;
            return add(NodeKind::NonNumber, first);
        }
        return fail_unexpected();
    }

    // Whole literals of up to 18 digits are read as a machine word, longer ones by GMP; a
    // fraction or an exponent makes a correctly rounded double.
    int number(std::u32string_view digits, std::size_t first) {
        Value value;
        if (!small_literal(digits, value)) return big_or_real(digits, first);
        if (value.is_real()) return real(value.real(), first);
        return add(NodeKind::Number, first, [&](Node& node) { node.number.word = value.word(); });
    }

    int big_or_real(std::u32string_view digits, std::size_t first) {
        const std::string text(digits.begin(), digits.end());
        if (text.find_first_of(".eE") != std::string::npos)
            return real(parse_real_literal(text), first);
        tree_.big_literals.emplace_back(text, 10);
        return add(NodeKind::Number, first, [&](Node& node) {
            node.literal = Literal::Big;
            node.number.big = static_cast<std::int64_t>(tree_.big_literals.size()) - 1;
        });
    }

    int real(double value, std::size_t first) {
        return add(NodeKind::Number, first, [&](Node& node) {
            node.literal = Literal::Real;
            node.number.real = value;
        });
    }

    std::u32string_view text_;
    const Token* tokens_; // ending with End, at last_
    std::size_t last_;
    SyntaxTree& tree_;
    const bool plain_; // no word operator and no comparison in the text
    std::size_t pos_ = 0;
    std::optional<Failure> failure_;
};

} // namespace

Outcome<SyntaxTree> parse_expression(std::u32string_view text) {
    SyntaxTree tree;
    if (auto failed = parse_into(text, tree)) return *std::move(failed);
    return tree;
}

std::optional<Failure> parse_into(std::u32string_view text, SyntaxTree& tree) {
    Tokens tokens;
    bool keyword_operators = false;
    if (auto failed = tokenize_into(text, tokens, &keyword_operators)) return failed;
    return Parser(text, tokens, tree, !keyword_operators).run();
}

Outcome<SyntaxTree> parse_tokens(std::u32string_view text, const Tokens& tokens) {
    SyntaxTree tree;
    const bool plain = std::none_of(tokens.begin(), tokens.end(), is_keyword_token);
    if (auto failed = Parser(text, tokens, tree, plain).run()) return *std::move(failed);
    return tree;
}

} // namespace velkor
