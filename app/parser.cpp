/*
 * Parses a token list by recursive descent into a flat array of nodes and the index of its root.
 * The grammar methods share one position, pos_, and call each other from the loosest binding to
 * the tightest; each returns the index of the node for what it consumed, so children are stored
 * before their parents. Forms that are valid grammar but get no node kind of their own are still
 * parsed to the end, then stand as a default node. A syntax error leaves the whole descent as an
 * EvaluationError.
 */
#include "parser.h"

#include "evaluation_error.h"
#include "exact_real.h"
#include "messages.h"
#include "tokenizer.h"

#include <array>
#include <span>

namespace velkor {
namespace {

struct OperatorSpelling {
    QStringView text;
    BinaryOp op;
};

// The regular left-associative levels, loosest first; the last level sits above unary.
const std::array<std::vector<OperatorSpelling>, 5> BINARY_LEVELS = {{
    {{u"|", BinaryOp::BitOr}},
    {{u"&", BinaryOp::BitAnd}},
    {{u"<<", BinaryOp::LShift}, {u">>", BinaryOp::RShift}},
    {{u"+", BinaryOp::Add}, {u"-", BinaryOp::Sub}},
    {{u"*", BinaryOp::Mul},
     {u"/", BinaryOp::Div},
     {u"//", BinaryOp::FloorDiv},
     {u"@", BinaryOp::MatMul}},
}};

constexpr std::array<QStringView, 6> COMPARISON_OPERATORS = {u"<",  u">",  u"<=",
                                                             u">=", u"==", u"!="};

Node make(NodeKind kind) {
    Node node;
    node.kind = kind;
    return node;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    SyntaxTree run() {
        // input: testlist NEWLINE* END
        tree_.root = testlist();
        while (peek().kind == TokenKind::Newline)
            ++pos_;
        // The whole text must be one expression: "2 3" stops before the 3 and "1)" before the
        // bracket, and both fail here.
        if (peek().kind != TokenKind::End) fail_unexpected();
        return std::move(tree_);
    }

private:
    // Looking past the end gives the last token again, so lookahead needs no bounds check. The
    // list must not be empty, because size() - 1 would wrap round.
    const Token& peek(std::size_t ahead = 0) const {
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    // Moves on only when the token matches, so callers can try one alternative after another from
    // the same position.
    bool accept_op(QStringView op) {
        if (!peek().is_op(op)) return false;
        ++pos_;
        return true;
    }
    bool accept_keyword(QStringView word) {
        if (!peek().is_keyword(word)) return false;
        ++pos_;
        return true;
    }
    void expect_op(QStringView op) {
        if (accept_op(op)) return;
        // A missing closing bracket counts as unclosed only where the text ends, as in "(1"; in
        // "(1 2)" the stray 2 gets the general message.
        if (op == u")" || op == u"]") {
            if (peek().kind == TokenKind::End || peek().kind == TokenKind::Newline)
                throw EvaluationError(messages::SYNTAX_UNCLOSED);
        }
        fail_unexpected();
    }
    [[noreturn]] void fail_unexpected() const {
        const Token& t = peek();
        if (t.kind == TokenKind::End || t.kind == TokenKind::Newline)
            throw EvaluationError(messages::SYNTAX_INCOMPLETE);
        if (t.is_op(u")") || t.is_op(u"]")) throw EvaluationError(messages::SYNTAX_UNOPENED);
        throw EvaluationError(messages::SYNTAX);
    }

    // Nodes refer to each other by index, not by pointer, because push_back may move the array.
    int add(Node node) {
        tree_.nodes.push_back(std::move(node));
        return static_cast<int>(tree_.nodes.size()) - 1;
    }
    // The nodes of the parts already parsed stay in the array, but this one does not refer to
    // them.
    int unsupported() { return add(Node{}); }

    // Lets testlist tell a trailing comma from one with another item after it. Keywords that can
    // only continue an expression are ruled out; the rest, such as "not" and "None", may begin
    // one.
    bool starts_expression() const {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Number:
        case TokenKind::String:
        case TokenKind::Name:
            return true;
        case TokenKind::Keyword:
            return t.text != u"and" && t.text != u"or" && t.text != u"if" && t.text != u"else" &&
                   t.text != u"in" && t.text != u"is";
        case TokenKind::Operator:
            return t.text == u"(" || t.text == u"[" || t.text == u"+" || t.text == u"-" ||
                   t.text == u"~";
        default:
            return false;
        }
    }

    // testlist: test ("," test)* [","]   -- more than one item makes a tuple
    int testlist() {
        const int first = test();
        if (!peek().is_op(u",")) return first;
        // The comma is consumed before the check, so "1," is accepted and, like "1,2", counts as a
        // tuple.
        while (accept_op(u",") && starts_expression())
            test();
        return unsupported();
    }

    // test: or_test ["if" or_test "else" test]
    int test() {
        const int value = or_test();
        if (!accept_keyword(u"if")) return value;
        or_test();
        if (!accept_keyword(u"else")) fail_unexpected();
        test();
        return unsupported();
    }

    // or_test: and_test ("or" and_test)*;  and_test: not_test ("and" not_test)*
    int or_test() {
        int node = and_test();
        // The operands are parsed even though their nodes are dropped, so a syntax error inside
        // them is still reported.
        while (accept_keyword(u"or")) {
            and_test();
            node = unsupported();
        }
        return node;
    }
    int and_test() {
        int node = not_test();
        while (accept_keyword(u"and")) {
            not_test();
            node = unsupported();
        }
        return node;
    }

    // not_test: "not" not_test | comparison
    int not_test() {
        if (!accept_keyword(u"not")) return comparison();
        // The operand includes a whole comparison, so "not 1 == 2" negates the comparison and not
        // the 1.
        Node node = make(NodeKind::Unary);
        node.unary_op = UnaryOp::Not;
        node.left = not_test();
        return add(std::move(node));
    }

    bool accept_comparison() {
        for (auto op : COMPARISON_OPERATORS)
            if (accept_op(op)) return true;
        if (accept_keyword(u"in")) return true;
        if (accept_keyword(u"is")) {
            accept_keyword(u"not");
            return true;
        }
        // Both words must be there before either is consumed; a lone "not" after an operand is
        // left in place and ends in a syntax error.
        if (peek().is_keyword(u"not") && peek(1).is_keyword(u"in")) {
            pos_ += 2;
            return true;
        }
        return false;
    }

    // comparison: binary (comp_op binary)*
    int comparison() {
        int node = binary(0);
        while (accept_comparison()) {
            binary(0);
            node = unsupported();
        }
        return node;
    }

    // binary(level): binary(level + 1) (op binary(level + 1))*, then unary
    int binary(std::size_t level) {
        if (level == BINARY_LEVELS.size()) return unary();
        int left = binary(level + 1);
        for (;;) {
            const auto& ops = BINARY_LEVELS[level];
            const auto match = std::find_if(ops.begin(), ops.end(),
                                            [this](const auto& s) { return peek().is_op(s.text); });
            if (match == ops.end()) return left;
            ++pos_;
            Node node = make(NodeKind::Binary);
            node.binary_op = match->op;
            node.left = left;
            node.right = binary(level + 1);
            // The node built so far becomes the left operand of the next one, which makes the
            // level left-associative: "8-3-2" is (8-3)-2, that is 3.
            left = add(std::move(node));
        }
    }

    // unary: ("+" | "-" | "~") unary | power   -- read as a loop: chains can be long
    int unary() {
        std::vector<UnaryOp> prefixes;
        for (;;) {
            if (accept_op(u"+"))
                prefixes.push_back(UnaryOp::Plus);
            else if (accept_op(u"-"))
                prefixes.push_back(UnaryOp::Minus);
            else if (accept_op(u"~"))
                prefixes.push_back(UnaryOp::Invert);
            else
                break;
        }
        // The power is read before the signs are applied, so "-2**2" is -(2**2). The signs then
        // wrap it from the innermost out: "-~5" becomes Minus over Invert over 5.
        int node = power();
        for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it) {
            Node wrapper = make(NodeKind::Unary);
            wrapper.unary_op = *it;
            wrapper.left = node;
            node = add(std::move(wrapper));
        }
        return node;
    }

    // power: primary ["**" unary]
    int power() {
        const int base = primary();
        if (!accept_op(u"**")) return base;
        Node node = make(NodeKind::Binary);
        node.binary_op = BinaryOp::Pow;
        node.left = base;
        // Reading a unary here allows a signed exponent, as in "2**-1", and makes chains group to
        // the right: "2**3**2" is 2**9, or 512.
        node.right = unary();
        return add(std::move(node));
    }

    // primary: atom ( "(" arguments ")" | "[" testlist "]" | "." NAME )*
    int primary() {
        int node = atom();
        for (;;) {
            if (accept_op(u"(")) {
                // The callee may be any node: "2(3)" also parses as a call, with a number as its
                // callee.
                node = call(node);
            } else if (accept_op(u"[")) {
                testlist();
                expect_op(u"]");
                node = unsupported();
            } else if (accept_op(u".")) {
                if (peek().kind != TokenKind::Name) fail_unexpected();
                ++pos_;
                node = unsupported();
            } else {
                return node;
            }
        }
    }

    // arguments: [argument ("," argument)* [","]];  argument: [NAME "="] test
    int call(int callee) {
        Node node = make(NodeKind::Call);
        node.left = callee;
        while (!peek().is_op(u")")) {
            // A second token of lookahead tells "name=value" from an argument that merely starts
            // with a name. Only the has_keywords flag records it; the name and value do not enter
            // args.
            if (peek().kind == TokenKind::Name && peek(1).is_op(u"=")) {
                pos_ += 2;
                test();
                node.has_keywords = true;
            } else {
                node.args.push_back(test());
            }
            // After a comma the loop condition looks for ")" again, so "f(1,)" is accepted just as
            // "f()" is.
            if (!accept_op(u",")) break;
        }
        expect_op(u")");
        return add(std::move(node));
    }

    // atom: "(" [testlist] ")" | "[" [testlist] "]" | NAME | NUMBER | STRING | keyword literal
    int atom() {
        // This reference still names the same token after pos_ moves on, because tokens_ does not
        // change during parsing; the cases below rely on that.
        const Token& t = peek();
        if (accept_op(u"(")) {
            if (accept_op(u")")) return unsupported(); // the empty tuple
            // Brackets add no node: "(2)" gives the same node as "2", and grouping shows only in
            // the shape of the tree.
            const int inner = testlist();
            expect_op(u")");
            return inner;
        }
        if (accept_op(u"[")) {
            if (!peek().is_op(u"]")) testlist();
            expect_op(u"]");
            return unsupported();
        }
        switch (t.kind) {
        case TokenKind::Number:
            ++pos_;
            return number(t.text);
        case TokenKind::String:
            ++pos_;
            return add(make(NodeKind::NonNumber));
        case TokenKind::Name: {
            ++pos_;
            Node node = make(NodeKind::Name);
            node.name = t.text;
            return add(std::move(node));
        }
        case TokenKind::Keyword:
            return keyword_literal(t.text);
        default:
            fail_unexpected();
        }
    }

    // Truth values become the plain numbers 1 and 0. Any other keyword is not consumed, so the
    // failure is judged by that word itself.
    int keyword_literal(const QString& word) {
        if (word == u"True" || word == u"False") {
            ++pos_;
            Node node = make(NodeKind::Number);
            node.value = Value(word == u"True" ? 1 : 0);
            return add(std::move(node));
        }
        if (word == u"None") {
            ++pos_;
            return add(make(NodeKind::NonNumber));
        }
        fail_unexpected();
    }

    int number(const QString& text) {
        Node node = make(NodeKind::Number);
        const QByteArray ascii = text.toLatin1();
        // A point or an exponent makes the literal a real; plain digits become an integer of any
        // size. The explicit base 10 keeps a leading zero from selecting octal.
        if (ascii.contains('.') || ascii.contains('e') || ascii.contains('E'))
            node.value = Value(parse_real_literal(std::string_view(ascii.data(), ascii.size())));
        else
            node.value = Value(mpz_class(ascii.constData(), 10));
        return add(std::move(node));
    }

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    SyntaxTree tree_;
};

} // namespace

SyntaxTree parse_expression(const QString& text) {
    return Parser(tokenize(text)).run();
}

} // namespace velkor
