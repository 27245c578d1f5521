// The commonest texts read and computed in one pass, without tokens or a syntax tree: numbers,
// + - * / // ** and brackets, the constants and calls of the function table. Each value is
// computed by the same operation, on the same operands and in the same order, as the tree's
// evaluation would use, so the result is the same value. A text that stops short (an operator
// or bracket left without its operand, a bracket left open) is only read, and fails as the
// parser fails it. Anything else, any other failure and any operation on a whole number past a
// machine word leaves the text to the parser.
#include "arithmetic.h"
#include "characters.h"
#include "exact_real.h"
#include "messages.h"
#include "safe_calculator.h"
#include "tokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velkor {
namespace {

enum class Kind : std::uint8_t {
    End,
    Number,
    Name,
    Plus,
    Minus,
    Star,
    Slash,
    FloorDiv,
    Power,
    LParen,
    RParen,
    Comma,
    Other, // anything the quick reading leaves to the parser
};

// One machine word, written and read whole: a token built field by field and then copied stalls
// on the stores it is made of, once for every token. Spans fit: a text is at most 360 long.
class Lexeme {
public:
    Lexeme() = default;
    Lexeme(Kind kind, std::size_t begin, std::size_t end, bool point = false)
        : bits_(std::uint64_t(kind) | std::uint64_t(point) << 8 | std::uint64_t(begin) << 16 |
                std::uint64_t(end) << 40) {}
    Kind kind() const { return Kind(bits_ & 0xFF); }
    bool point() const { return ((bits_ >> 8) & 1) != 0; } // a number with a fraction
    std::size_t begin() const { return (bits_ >> 16) & 0xFF'FFFF; }
    std::size_t end() const { return bits_ >> 40; }

private:
    std::uint64_t bits_ = 0; // End at 0
};

bool is_ascii_name_part(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_' || is_ascii_digit(c);
}

// Words the tokenizer reads as keywords: never a name here.
bool is_keyword(std::u32string_view word) {
    // Two to five letters, starting with one of these.
    if (word.size() < 2 || word.size() > 5) return false;
    switch (word.front()) {
    case U'T':
    case U'F':
    case U'N':
    case U'n':
    case U'a':
    case U'o':
    case U'i':
    case U'e':
        break;
    default:
        return false;
    }
    return std::any_of(KEYWORD_SPELLINGS.begin(), KEYWORD_SPELLINGS.end(),
                       [word](const SymbolSpelling& k) { return word == k.typed; });
}

} // namespace

class QuickReader {
public:
    QuickReader(const SafeCalculator& calculator, std::u32string_view text)
        : calculator_(calculator), text_(text) {}

    std::optional<Outcome<Value>> run() {
        // Longer texts are refused before this (and a chain of signs is kept in that room).
        if (text_.size() > SafeCalculator::MAX_LENGTH) return std::nullopt;
        // A half-typed text is only read: computing what comes before the gap is wasted.
        computing_ = may_be_complete();
        Value value;
        const bool read = expression(0, value);
        if (failure_) return Outcome<Value>(*std::move(failure_));
        if (!read || !computing_ || peek().kind() != Kind::End) return std::nullopt;
        return Outcome<Value>(std::move(value));
    }

private:
    // Most texts that fail are half typed: they end with an operator or an open bracket, or
    // leave one open.
    bool may_be_complete() const {
        std::size_t opened = 0;
        std::size_t closed = 0;
        for (const char32_t c : text_) {
            opened += c == U'(';
            closed += c == U')';
        }
        std::size_t last = text_.size();
        while (last > 0 && (text_[last - 1] == U' ' || text_[last - 1] == U'\t'))
            --last;
        if (last == 0 || opened != closed) return false;
        switch (text_[last - 1]) {
        case U'+':
        case U'-':
        case U'*':
        case U'/':
        case U'(':
        case U',':
            return false;
        default:
            return true;
        }
    }

    // The tokenizer's reading of the next token, over spaces, tabs and form feeds.
    Lexeme lex() const {
        std::size_t i = pos_;
        while (i < text_.size() && (text_[i] == U' ' || text_[i] == U'\t' || text_[i] == U'\f'))
            ++i;
        if (i == text_.size()) return Lexeme(Kind::End, i, i);
        const std::size_t begin = i;
        const char32_t c = text_[i];
        const auto digit_at = [&](std::size_t k) {
            return k < text_.size() && is_ascii_digit(text_[k]);
        };
        if (is_ascii_digit(c) || (c == U'.' && digit_at(i + 1))) {
            while (digit_at(i))
                ++i;
            const bool point = i < text_.size() && text_[i] == U'.';
            if (point) {
                ++i;
                while (digit_at(i))
                    ++i;
            }
            if (i < text_.size() && (text_[i] == U'e' || text_[i] == U'E')) {
                std::size_t digits = i + 1;
                if (digits < text_.size() && (text_[digits] == U'+' || text_[digits] == U'-'))
                    ++digits;
                if (digit_at(digits)) return Lexeme(Kind::Other, begin, begin); // exponents: rare
            }
            return Lexeme(Kind::Number, begin, i, point);
        }
        if (c < 0x80 && is_name_start(c)) {
            while (i < text_.size() && is_ascii_name_part(text_[i]))
                ++i;
            // A name that goes on past ASCII, or a keyword, is the parser's.
            if (i < text_.size() && text_[i] >= 0x80) return Lexeme(Kind::Other, begin, begin);
            if (is_keyword(text_.substr(begin, i - begin)))
                return Lexeme(Kind::Other, begin, begin);
            return Lexeme(Kind::Name, begin, i);
        }
        const char32_t next = i + 1 < text_.size() ? text_[i + 1] : U'\0';
        switch (c) {
        case U'+':
            return Lexeme(Kind::Plus, begin, i + 1);
        case U'-':
            return Lexeme(Kind::Minus, begin, i + 1);
        case U'*':
            return next == U'*' ? Lexeme(Kind::Power, begin, i + 2)
                                : Lexeme(Kind::Star, begin, i + 1);
        case U'/':
            return next == U'/' ? Lexeme(Kind::FloorDiv, begin, i + 2)
                                : Lexeme(Kind::Slash, begin, i + 1);
        case U'(':
            return Lexeme(Kind::LParen, begin, i + 1);
        case U')':
            return Lexeme(Kind::RParen, begin, i + 1);
        case U',':
            return Lexeme(Kind::Comma, begin, i + 1);
        default:
            return Lexeme(Kind::Other, begin, begin);
        }
    }
    const Lexeme& peek() {
        if (!peeked_) {
            next_ = lex();
            peeked_ = true;
        }
        return next_;
    }
    void take() {
        previous_ = peek();
        pos_ = previous_.end();
        peeked_ = false;
    }

    // The parser's failures where the text ends too soon: an operand missing after an operator
    // or an opening bracket is placed at it, a bracket left open at the bracket.
    bool stops_short() {
        if (peek().kind() != Kind::End) return false;
        const bool after_operator =
            previous_.kind() != Kind::Number && previous_.kind() != Kind::Name &&
            previous_.kind() != Kind::RParen && previous_.kind() != Kind::End;
        if (after_operator)
            failure_ =
                Failure{messages::SYNTAX_INCOMPLETE, Place{previous_.begin(), previous_.end()}};
        return after_operator;
    }
    void left_open(const Lexeme& opening) {
        if (peek().kind() == Kind::End)
            failure_ = Failure{messages::SYNTAX_UNCLOSED, Place{opening.begin(), opening.end()}};
    }
    bool accept(Kind kind) {
        if (peek().kind() != kind) return false;
        take();
        return true;
    }

    // Operands past a machine word are the tree's: their work is GMP's, and the budget's.
    static bool small(const Value& v) { return v.is_word() || v.is_real(); }
    // The outcome's value into `out`; false for a failure.
    static bool taken(Outcome<Value> outcome, Value& out) {
        if (!outcome) return false;
        out = *std::move(outcome);
        return true;
    }

    // Precedence climbing over the levels of + - (3) and * / // (4), as the parser's binary.
    bool expression(int min_level, Value& left) {
        if (!unary(left)) return false;
        for (;;) {
            const Kind op = peek().kind();
            const int level = level_of(op);
            if (level < min_level) return true;
            take();
            Value right;
            if (!expression(level + 1, right)) return false;
            if (!computing_) continue;
            if (!small(left) || !small(right)) return false;
            if (!taken(operation(op)(left, right, budget_), left)) return false;
        }
    }
    // The parser's levels: + and - at 3, *, / and // at 4; -1 for what is no operator here.
    static int level_of(Kind op) {
        switch (op) {
        case Kind::Plus:
        case Kind::Minus:
            return 3;
        case Kind::Star:
        case Kind::Slash:
        case Kind::FloorDiv:
            return 4;
        default:
            return -1;
        }
    }
    static SafeCalculator::BinaryFunction operation(Kind op) {
        switch (op) {
        case Kind::Plus:
            return arithmetic::add;
        case Kind::Minus:
            return arithmetic::subtract;
        case Kind::Star:
            return arithmetic::multiply;
        case Kind::Slash:
            return arithmetic::true_divide;
        default:
            return arithmetic::floor_divide;
        }
    }

    // Signs, then a power; the sign next to the operand applies first.
    bool unary(Value& value) {
        std::array<bool, SafeCalculator::MAX_LENGTH> minus;
        std::size_t signs = 0;
        for (;;) {
            const Kind kind = peek().kind();
            if (kind != Kind::Plus && kind != Kind::Minus) break;
            minus[signs++] = kind == Kind::Minus;
            take();
        }
        if (!power(value)) return false;
        for (std::size_t i = signs; computing_ && i-- > 0;)
            if (minus[i]) value.negate();
        return true;
    }

    bool power(Value& base) {
        if (!primary(base)) return false;
        if (!accept(Kind::Power)) return true;
        Value exponent;
        if (!unary(exponent)) return false;
        if (!computing_) return true;
        if (!small(base) || !small(exponent) || SafeCalculator::exponent_too_large(exponent))
            return false;
        return taken(arithmetic::power(base, exponent, budget_), base);
    }

    // An atom, and no call, subscript or attribute after it except a function's arguments.
    bool primary(Value& value) {
        const Lexeme atom = peek();
        if (atom.kind() == Kind::Name) {
            take();
            if (peek().kind() == Kind::LParen) {
                if (!called(atom, value)) return false;
            } else if (computing_ && !constant(atom, value)) {
                return false;
            }
        } else if (atom.kind() == Kind::Number) {
            take();
            if (computing_ &&
                !literal(atom, text_.substr(atom.begin(), atom.end() - atom.begin()), value))
                return false;
        } else if (atom.kind() == Kind::LParen) {
            take();
            if (peek().kind() == Kind::RParen) return false; // the empty tuple
            if (!expression(0, value)) return false;
            if (!accept(Kind::RParen)) {
                left_open(atom);
                return false; // a tuple is the tree's
            }
        } else {
            stops_short();
            return false;
        }
        // Calling what is not a name fails in the tree: let it say so.
        return peek().kind() != Kind::LParen;
    }

    bool constant(const Lexeme& name, Value& value) const {
        const auto* constant =
            SafeCalculator::constant_named(text_.substr(name.begin(), name.end() - name.begin()));
        if (constant) value = constant->value;
        return constant != nullptr;
    }

    // A call of the function table; its arguments in order, as the tree evaluates them.
    bool called(const Lexeme& name, Value& value) {
        const FunctionEntry* function =
            SafeCalculator::function_named(text_.substr(name.begin(), name.end() - name.begin()));
        if (computing_ && !function) return false;
        const Lexeme opening = peek();
        take();
        std::array<Value, 2> args;
        std::size_t count = 0;
        while (peek().kind() != Kind::RParen) {
            if (count == args.size()) return false;
            if (!expression(0, args[count])) return false;
            if (computing_ && !small(args[count])) return false;
            ++count;
            if (!accept(Kind::Comma)) break;
        }
        if (!accept(Kind::RParen)) {
            left_open(opening);
            return false;
        }
        if (!computing_) return true;
        // The largest factorial kept to two words (34!): a larger one is GMP's work.
        if (function->name == u"fact" && (count != 1 || !args[0].is_word() || args[0].word() > 34))
            return false;
        return taken(calculator_.call(*function, std::span(args).first(count), budget_), value);
    }

    // As the parser reads it; a short decimal by its exact division at once (exponents are left
    // to the parser).
    static bool literal(const Lexeme& number, std::u32string_view digits, Value& value) {
        if (number.point())
            if (const auto real = short_decimal_literal(digits)) {
                value = *real;
                return true;
            }
        return small_literal(digits, value);
    }

    const SafeCalculator& calculator_;
    const std::u32string_view text_;
    std::size_t pos_ = 0;
    Lexeme next_; // the next token, once peeked_
    bool peeked_ = false;
    Lexeme previous_; // the last token taken (End before the first)
    bool computing_ = true;
    std::optional<Failure> failure_; // the parser's, for a text that stops short
    WorkBudget budget_;
};

std::optional<Outcome<Value>> SafeCalculator::_quick_outcome(std::u32string_view normalized) const {
    return QuickReader(*this, normalized).run();
}

} // namespace velkor
