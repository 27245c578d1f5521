#include "reading_line.h"

#include "normalizer.h"
#include "parser.h"
#include "tokenizer.h"

#include <algorithm>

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

// A trimmed text, normalised, with the typed span of every normalised code point.
struct Source {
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
        const std::size_t from = origins[begin].begin;
        return QString::fromStdU32String(typed.substr(from, origins[end - 1].end - from));
    }
    // Where normalised position i came from in the typed text: its first code point, and one
    // past its last (the end of the text for a position past the end).
    std::size_t typed_begin(std::size_t i) const {
        return i < origins.size() ? origins[i].begin : typed.size();
    }
    std::size_t typed_end(std::size_t i) const {
        return i < origins.size() ? origins[i].end : typed.size();
    }
    QString typed_from_typed(std::size_t from) const {
        return QString::fromStdU32String(typed.substr(std::min(from, typed.size())));
    }

    std::u32string typed;
    std::u32string normalized;
    std::vector<Place> origins;
};

// The tokens as a person reads them, with a space wherever the text had one between two
// tokens. With `numbers_as_typed` numbers keep their typed form, and a "%" shows as typed.
QString rendered(const Source& source, const Tokens& tokens, bool numbers_as_typed) {
    QString out;
    const Token* previous = nullptr;
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::End) break;
        // The "*0.01" a "%" became: "18%", not "18 × 0.01".
        const bool percent = numbers_as_typed && source.typed_text(token.begin, token.end) == u"%";
        if (percent) {
            if (token.kind == TokenKind::Number) {
                out += u'%';
                previous = &token;
            }
            continue;
        }
        if (previous && token.begin > previous->end) out += u' ';
        switch (token.kind) {
        case TokenKind::Number:
            out += numbers_as_typed ? source.typed_text(token.begin, token.end)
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

// The reading of the tokens read before a failure at `failed` (a normalised position), then
// from its typed place on the text as typed: never a reading that would succeed, and a number
// that the tokens split ("1.2.3") shown once. A failure with nothing typed after its place (an
// operator left without its operand) keeps the whole reading.
QString read_up_to(const Source& source, const Tokens& tokens, std::size_t failed) {
    const std::size_t from = source.typed_begin(failed);
    const auto at = std::find_if(tokens.begin(), tokens.end(),
                                 [&](const Token& t) { return t.begin == failed; });
    const bool last_operator =
        at != tokens.end() && at->kind == TokenKind::Symbol &&
        std::all_of(source.typed.begin() + long(source.typed_end(at->end - 1)), source.typed.end(),
                    [](char32_t c) { return QChar::isSpace(c); });
    if (last_operator) return rendered(source, tokens, false).simplified();
    Tokens before;
    for (const Token& token : tokens)
        if (token.kind != TokenKind::End && source.typed_end(token.end - 1) <= from)
            before.push_back(token);
    const QString read = rendered(source, before, false);
    const std::size_t read_end = before.empty() ? 0 : source.typed_end(before.back().end - 1);
    // A space where the text had one, or where the reading spaces an operator ("1 + 1.2.3").
    QString head = read.simplified();
    if (!head.isEmpty() && (from > read_end || read.endsWith(u' '))) head += u' ';
    return head + source.typed_from_typed(from);
}

QString read_line(const Source& source) {
    TokenPrefix prefix = tokenize_until_failure(source.normalized);
    if (prefix.failure) return read_up_to(source, prefix.tokens, prefix.failure->place->begin);
    const auto tree = parse_tokens(source.normalized, prefix.tokens);
    if (tree) return rendered(source, prefix.tokens, false).simplified();
    return read_up_to(source, prefix.tokens, tree.failure().place.value_or(Place{}).begin);
}

} // namespace

QString reading_line(std::u32string trimmed) {
    return read_line(Source(std::move(trimmed)));
}

QString typed_line(std::u32string trimmed) {
    const Source source(std::move(trimmed));
    return rendered(source, tokenize_until_failure(source.normalized).tokens, true).simplified();
}

} // namespace velkor
