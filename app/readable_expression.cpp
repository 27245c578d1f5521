#include "readable_expression.h"

#include "tokenizer.h"

namespace velkor {
namespace {

QString spelling(Symbol symbol) {
    for (const auto& s : OPERATOR_SPELLINGS)
        if (s.symbol == symbol) return s.shown.toString();
    for (const auto& s : KEYWORD_SPELLINGS)
        if (s.symbol == symbol) return s.shown.toString();
    return {};
}

bool ends_operand(const Token& token) {
    return token.kind == TokenKind::Number || token.kind == TokenKind::Name ||
           token.is(Symbol::RParen) || token.is(Symbol::RBracket);
}

// Signs and brackets sit close; a binary operator gets a space on either side.
bool is_spaced(const Token& token, const Token* previous) {
    if (token.kind != TokenKind::Symbol) return false;
    switch (token.symbol) {
    case Symbol::Plus:
    case Symbol::Minus:
    case Symbol::Tilde:
        return previous && ends_operand(*previous); // otherwise a sign
    case Symbol::LParen:
    case Symbol::RParen:
    case Symbol::LBracket:
    case Symbol::RBracket:
    case Symbol::Comma:
    case Symbol::Dot:
        return false;
    default:
        return token.symbol < Symbol::True;
    }
}

} // namespace

QString readable_expression(const QString& normalized) {
    const std::u32string text = normalized.toStdU32String();
    const auto tokenized = tokenize(text);
    if (!tokenized) return normalized;
    const std::vector<Token>& tokens = *tokenized;
    QString out;
    const Token* previous = nullptr;
    for (const Token& token : tokens) {
        switch (token.kind) {
        case TokenKind::Number:
            out += QString::fromUcs4(text.data() + token.begin, qsizetype(token.end - token.begin));
            break;
        case TokenKind::Name:
            out += token.name;
            break;
        case TokenKind::Symbol:
            out += is_spaced(token, previous) ? u' ' + spelling(token.symbol) + u' '
                                              : spelling(token.symbol);
            break;
        case TokenKind::String:
            return normalized;
        case TokenKind::Newline:
            out += u' ';
            break;
        case TokenKind::End:
            break;
        }
        previous = &token;
    }
    return out.simplified();
}

} // namespace velkor
