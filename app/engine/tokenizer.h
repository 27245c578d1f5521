#pragma once

#include "outcome.h"
#include "small_vector.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

enum class TokenKind : std::uint8_t { Number, String, Name, Symbol, Newline, End };

// Operators, brackets and keywords: everything the tokenizer spells in ASCII.
enum class Symbol : std::uint8_t {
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

// The comparisons and the word operators (not, and, or, if, else, in, is): a text without them
// needs none of the parser's keyword levels.
constexpr bool is_keyword_operator(Symbol symbol) {
    switch (symbol) {
    case Symbol::Less:
    case Symbol::Greater:
    case Symbol::LessEqual:
    case Symbol::GreaterEqual:
    case Symbol::Equal:
    case Symbol::NotEqual:
        return true;
    default:
        return symbol >= Symbol::Not;
    }
}

// A token is its kind and its span: names and numbers are read from the text when needed.
struct Token {
    TokenKind kind = TokenKind::End;
    Symbol symbol = Symbol::None;
    bool ascii = true;       // a name of ASCII characters, compared as it stands (no NFKC)
    std::uint32_t begin = 0; // code points [begin, end) of the normalised text
    std::uint32_t end = 0;
    bool is(Symbol s) const { return kind == TokenKind::Symbol && symbol == s; }
};

// A name as the evaluator compares and reports it: NFKC-normalised (ｐｉ is pi, ℯ is e).
QString name_text(std::u32string_view name, bool ascii);

struct SymbolSpelling {
    Symbol symbol;
    std::u32string_view typed; // as the tokenizer reads it
    QStringView shown;         // as the "Yorumlanan" reading shows it
};

// Every operator and bracket, longest first so that "**" wins over "*", then the keywords,
// which count only in their exact ASCII spelling, before NFKC.
inline constexpr std::array<SymbolSpelling, 25> OPERATOR_SPELLINGS = {{
    {Symbol::Power, U"**", u"^"},      {Symbol::FloorDiv, U"//", u"//"},
    {Symbol::LShift, U"<<", u"<<"},    {Symbol::RShift, U">>", u">>"},
    {Symbol::LessEqual, U"<=", u"<="}, {Symbol::GreaterEqual, U">=", u">="},
    {Symbol::Equal, U"==", u"=="},     {Symbol::NotEqual, U"!=", u"!="},
    {Symbol::Plus, U"+", u"+"},        {Symbol::Minus, U"-", u"\u2212"},
    {Symbol::Star, U"*", u"\u00d7"},   {Symbol::Slash, U"/", u"\u00f7"},
    {Symbol::Bar, U"|", u"|"},         {Symbol::Amp, U"&", u"&"},
    {Symbol::Tilde, U"~", u"~"},       {Symbol::At, U"@", u"@"},
    {Symbol::LParen, U"(", u"("},      {Symbol::RParen, U")", u")"},
    {Symbol::LBracket, U"[", u"["},    {Symbol::RBracket, U"]", u"]"},
    {Symbol::Comma, U",", u", "},      {Symbol::Dot, U".", u"."},
    {Symbol::Less, U"<", u"<"},        {Symbol::Greater, U">", u">"},
    {Symbol::Assign, U"=", u"="},
}};
inline constexpr std::array<SymbolSpelling, 10> KEYWORD_SPELLINGS = {{
    {Symbol::True, U"True", u"True"},
    {Symbol::False, U"False", u"False"},
    {Symbol::NoneLiteral, U"None", u"None"},
    {Symbol::Not, U"not", u"not "},
    {Symbol::And, U"and", u" and "},
    {Symbol::Or, U"or", u" or "},
    {Symbol::If, U"if", u" if "},
    {Symbol::Else, U"else", u" else "},
    {Symbol::In, U"in", u" in "},
    {Symbol::Is, U"is", u" is "},
}};

// Most texts have few tokens: those stay off the heap.
using Tokens = SmallVector<Token, 32>;

// Where a text's comment lies, as the tokenizer reads it: from the first "#" outside quoted text
// to the end of its line (UTF-16 positions of `text`); none without one.
std::optional<Place> comment_in(QStringView text);

// Splits normalised text into tokens; fails on characters it does not know.
Outcome<Tokens> tokenize(std::u32string_view text);
// The same into `tokens` (empty before), giving the failure if any; with `keyword_operators`,
// whether a comparison or word operator was among them.
std::optional<Failure> tokenize_into(std::u32string_view text, Tokens& tokens,
                                     bool* keyword_operators = nullptr);

// The tokens read before the first failure, and the failure (tokens end with End without one).
struct TokenPrefix {
    Tokens tokens;
    std::optional<Failure> failure;
};
TokenPrefix tokenize_until_failure(std::u32string_view text);

} // namespace velkor
