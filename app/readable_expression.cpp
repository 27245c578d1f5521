/*
 * Shows how a typed line is read and, where a number may have been meant differently, how the
 * other reading looks with its result. reading_of trims the text, collects doubts only if a quick
 * check allows for some, and builds the line from a Source, which ties each normalised code point
 * back to what was typed. Both the main and the other line pass through rendered(), whose position
 * argument decides where numbers switch from normalised to typed form.
 */
#include "readable_expression.h"

#include "display_result.h"
#include "normalizer.h"
#include "parser.h"
#include "reading_guard.h"
#include "tokenizer.h"

#include <limits>

namespace velkor {
namespace {

// Operators are searched before keywords; a symbol in neither table gives an empty text.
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
        // After an operand, as in "3-2", this is a binary operator; at the start or after an
        // opening bracket, as in "(-2", it is a sign and stays close.
        return previous && ends_operand(*previous); // otherwise a sign
    case Symbol::LParen:
    case Symbol::RParen:
    case Symbol::LBracket:
    case Symbol::RBracket:
    case Symbol::Comma:
    case Symbol::Dot:
        return false;
    default:
        // Relies on the order of the Symbol enumerators: those declared before True are spaced, so
        // where a new symbol is declared decides its spacing.
        return token.symbol < Symbol::True;
    }
}

// A position no token reaches; as as_typed_from it shows every number in normalised form.
constexpr std::size_t NOWHERE = std::numeric_limits<std::size_t>::max();

// A trimmed text, normalised, with the typed span of every normalised code point.
struct Source {
    // The other two members are built from typed, and members are initialised in the order they
    // are declared, so typed must stay declared first.
    explicit Source(std::u32string typed_text)
        : typed(std::move(typed_text)), normalized(normalize_trimmed(typed)),
          origins(normalized_origins(typed)) {}

    std::u32string_view normalized_view(std::size_t begin, std::size_t end) const {
        return std::u32string_view(normalized).substr(begin, end - begin);
    }
    QString normalized_text(std::size_t begin, std::size_t end) const {
        return QString::fromStdU32String(normalized.substr(begin, end - begin));
    }
    // The typed text a normalised span came from.
    QString typed_text(std::size_t begin, std::size_t end) const {
        if (begin >= end || end > origins.size()) return {};
        // Goes from the start of the first origin to the end of the last, so the span of a
        // normalised "1500" gives back the whole typed "1.500".
        const std::size_t from = origins[begin].begin;
        return QString::fromStdU32String(typed.substr(from, origins[end - 1].end - from));
    }
    QString typed_from(std::size_t begin) const {
        const std::size_t from = begin < origins.size() ? origins[begin].begin : typed.size();
        return QString::fromStdU32String(typed.substr(from));
    }

    std::u32string typed;
    std::u32string normalized;
    std::vector<Place> origins;
};

// The tokens as a person reads them, with a space wherever the text had one between two
// tokens. Numbers from `as_typed_from` on (a normalised position) are shown as typed.
QString rendered(const Source& source, const Tokens& tokens, std::size_t as_typed_from) {
    QString out;
    const Token* previous = nullptr;
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::End) break;
        // May put a second space next to one that is_spaced adds; callers run simplified() on the
        // text to collapse them.
        if (previous && token.begin > previous->end) out += u' ';
        switch (token.kind) {
        case TokenKind::Number:
            out += token.begin >= as_typed_from ? source.typed_text(token.begin, token.end)
                                                : source.normalized_text(token.begin, token.end);
            break;
        case TokenKind::Name:
            out += name_text(source.normalized_view(token.begin, token.end), token.ascii);
            break;
        case TokenKind::Symbol:
            out += is_spaced(token, previous) ? u' ' + spelling(token.symbol) + u' '
                                              : spelling(token.symbol);
            break;
        case TokenKind::String:
            out += source.normalized_text(token.begin, token.end);
            break;
        case TokenKind::Newline:
        case TokenKind::End:
            out += u' ';
            break;
        }
        previous = &token;
    }
    return out;
}

// The reading as far as the text parses, and from its failure on the text as typed: never a
// reading that would succeed.
QString read_line(const Source& source) {
    TokenPrefix prefix = tokenize_until_failure(source.normalized);
    if (prefix.failure) {
        // Dereferenced without a check, so a tokenizer failure must carry a place.
        const Place at = *prefix.failure->place;
        QString out = rendered(source, prefix.tokens, NOWHERE);
        const bool spaced = prefix.tokens.empty() ? false : at.begin > prefix.tokens.back().end;
        return (out + (spaced ? QStringLiteral(" ") : QString()) + source.typed_from(at.begin))
            .simplified();
    }
    const auto tree = parse_tokens(source.normalized, prefix.tokens);
    // Normalising turns "1 000 000" into "1 0 0", which does not parse; from the failure on the
    // typed digits are shown, so the zeros are not lost.
    const std::size_t failed_at = tree ? NOWHERE : tree.failure().place.value_or(Place{}).begin;
    return rendered(source, prefix.tokens, failed_at).simplified();
}

// "1.111,29 − 981,72 = 129,57": numbers as typed, then the result if there is one.
QString other_line(const std::u32string& other, const QString& angle_mode) {
    const Source source(other);
    // Position 0 keeps each number as typed. The temporary that owns the tokens lives until the
    // full expression ends, so rendered() can refer to them.
    QString line =
        rendered(source, tokenize_until_failure(source.normalized).tokens, 0).simplified();
    const auto shown = display_result(QString::fromStdU32String(other), angle_mode, false);
    // Without a result the line ends after the expression, with no equals sign.
    if (shown) line += QStringLiteral(" = ") + shown->text;
    return line;
}

} // namespace

Reading reading_of(QStringView typed, const QString& angle_mode) {
    Reading reading;
    std::u32string trimmed = trimmed_code_points(typed);
    // A blank text gives an empty reading and skips both the guard and the parser.
    if (trimmed.empty()) return reading;
    if (may_be_doubtful(typed)) {
        Guarded guarded = guard_numbers(trimmed);
        reading.doubts = std::move(guarded.doubts);
        if (!guarded.other_text.empty()) {
            reading.other_text = QString::fromStdU32String(guarded.other_text);
            reading.other_line = other_line(guarded.other_text, angle_mode);
        }
    }
    // The text is moved away only here, after the guard has used it.
    reading.line = read_line(Source(std::move(trimmed)));
    return reading;
}

bool is_doubtful(QStringView typed) {
    // Applies the same two tests as reading_of, the cheap one first, so most of the work is
    // skipped when that one says no.
    return may_be_doubtful(typed) && !guard_numbers(trimmed_code_points(typed)).doubts.empty();
}

} // namespace velkor
