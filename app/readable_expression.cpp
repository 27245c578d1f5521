#include "readable_expression.h"

#include "tokenizer.h"

namespace velkor {
namespace {

QString spelling(Symbol symbol) {
    switch (symbol) {
    case Symbol::Power:
        return QStringLiteral("^");
    case Symbol::FloorDiv:
        return QStringLiteral("//");
    case Symbol::Plus:
        return QStringLiteral("+");
    case Symbol::Minus:
        return QStringLiteral("\u2212");
    case Symbol::Star:
        return QStringLiteral("\u00d7");
    case Symbol::Slash:
        return QStringLiteral("\u00f7");
    case Symbol::LShift:
        return QStringLiteral("<<");
    case Symbol::RShift:
        return QStringLiteral(">>");
    case Symbol::LessEqual:
        return QStringLiteral("<=");
    case Symbol::GreaterEqual:
        return QStringLiteral(">=");
    case Symbol::Equal:
        return QStringLiteral("==");
    case Symbol::NotEqual:
        return QStringLiteral("!=");
    case Symbol::Less:
        return QStringLiteral("<");
    case Symbol::Greater:
        return QStringLiteral(">");
    case Symbol::Assign:
        return QStringLiteral("=");
    case Symbol::Bar:
        return QStringLiteral("|");
    case Symbol::Amp:
        return QStringLiteral("&");
    case Symbol::Tilde:
        return QStringLiteral("~");
    case Symbol::At:
        return QStringLiteral("@");
    case Symbol::LParen:
        return QStringLiteral("(");
    case Symbol::RParen:
        return QStringLiteral(")");
    case Symbol::LBracket:
        return QStringLiteral("[");
    case Symbol::RBracket:
        return QStringLiteral("]");
    case Symbol::Comma:
        return QStringLiteral(", ");
    case Symbol::Dot:
        return QStringLiteral(".");
    case Symbol::True:
        return QStringLiteral("True");
    case Symbol::False:
        return QStringLiteral("False");
    case Symbol::NoneLiteral:
        return QStringLiteral("None");
    case Symbol::Not:
        return QStringLiteral("not ");
    case Symbol::And:
        return QStringLiteral(" and ");
    case Symbol::Or:
        return QStringLiteral(" or ");
    case Symbol::If:
        return QStringLiteral(" if ");
    case Symbol::Else:
        return QStringLiteral(" else ");
    case Symbol::In:
        return QStringLiteral(" in ");
    case Symbol::Is:
        return QStringLiteral(" is ");
    case Symbol::None:
        break;
    }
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
    const auto tokenized = tokenize(normalized.toStdU32String());
    if (!tokenized) return normalized;
    const std::vector<Token>& tokens = *tokenized;
    QString out;
    const Token* previous = nullptr;
    for (const Token& token : tokens) {
        switch (token.kind) {
        case TokenKind::Number:
            out += QString::fromStdString(token.number);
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
