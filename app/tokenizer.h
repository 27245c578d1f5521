#pragma once

#include "outcome.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

enum class TokenKind { Number, String, Name, Symbol, Newline, End };

// Operators, brackets and keywords: everything the tokenizer spells in ASCII.
enum class Symbol {
    None,
    Power,
    FloorDiv,
    LShift,
    RShift,
    LessEqual,
    GreaterEqual,
    Equal,
    NotEqual,
    Plus,
    Minus,
    Star,
    Slash,
    Bar,
    Amp,
    Tilde,
    At,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Dot,
    Less,
    Greater,
    Assign,
    // Keywords come last: the parser tells them apart by their place in this list.
    True,
    False,
    NoneLiteral,
    Not,
    And,
    Or,
    If,
    Else,
    In,
    Is,
};

struct Token {
    TokenKind kind = TokenKind::End;
    Symbol symbol = Symbol::None;
    QString name;       // names, NFKC-normalised
    std::string number; // number literals, ASCII
    bool is(Symbol s) const { return kind == TokenKind::Symbol && symbol == s; }
};

// Splits normalised text into tokens; fails on characters it does not know.
Outcome<std::vector<Token>> tokenize(std::u32string_view text);

} // namespace velkor
