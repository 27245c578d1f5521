#include "reading_line.h"

#include "characters.h"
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

// A normalised number in the notation the person types: "," for the point, no grouping. A point
// with no digit on one side gets a zero there (".5" is "0,5", "1." is "1,0"), since a comma
// there would be a separator.
QString turkish_number(std::u32string_view number) {
    QString out;
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (number[i] != U'.') {
            out.append(QChar(char16_t(number[i])));
            continue;
        }
        if (i == 0) out.append(u'0');
        out.append(u',');
        if (i + 1 == number.size() || !is_ascii_digit(number[i + 1])) out.append(u'0');
    }
    return out;
}

// A name as the evaluator compares it (ｐｉ is pi), unless that spelling is a keyword: the
// name Ｔｒｕｅ is unknown, the keyword True is 1.
QString name_shown(std::u32string_view name, bool ascii) {
    QString shown = name_text(name, ascii);
    for (const auto& keyword : KEYWORD_SPELLINGS)
        if (!ascii && shown == keyword.shown.trimmed()) return text_of(name);
    return shown;
}

// The tokens as a person reads them, with a space wherever the text had one between two
// tokens. With `numbers_as_typed` numbers keep their typed form, and a "%" shows as typed.
QString rendered(const Source& source, const Tokens& tokens, bool numbers_as_typed) {
    QString out;
    const Token* previous = nullptr;
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::End) break;
        // The "*0.01" a "%" became: "18%", not "18 × 0.01".
        const auto part = source.normalized_view(token.begin, token.end);
        const bool percent = numbers_as_typed &&
                             source.typed[source.typed_begin(token.begin)] == U'%' &&
                             (part == U"*" || part == U"0.01");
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
            out += numbers_as_typed
                       ? source.typed_text(token.begin, token.end)
                       : turkish_number(source.normalized_view(token.begin, token.end));
            break;
        case TokenKind::Name:
            out += name_shown(source.normalized_view(token.begin, token.end), token.ascii);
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

// Where a failing text's reading turns from the tokens read to the text as typed.
struct Cut {
    Tokens read;      // before the failure, each typed wholly before `from`
    std::size_t from; // the typed position shown as typed from
};

Cut cut_at(const Source& source, const Tokens& tokens, std::size_t failed) {
    Cut cut{{}, source.typed_begin(failed)};
    // A line break read as a space would join the lines: the typed text shows it.
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::End || token.kind == TokenKind::Newline) break;
        if (token.begin < failed && source.typed_end(token.end - 1) <= cut.from)
            cut.read.push_back(token);
    }
    const auto read_end = [&] {
        return cut.read.empty() ? 0 : source.typed_end(cut.read.back().end - 1);
    };
    // What the tokens read leave out before the place (half of a token that straddles it, as
    // the "*" of "*^", or a character the tokenizer stopped at) is shown as typed.
    const auto left_out = std::find_if(source.typed.begin() + long(std::min(read_end(), cut.from)),
                                       source.typed.begin() + long(cut.from),
                                       [](char32_t c) { return !is_blank(c); });
    cut.from = std::size_t(left_out - source.typed.begin());
    // A token that shares typed characters with what is shown as typed goes there too, and so
    // does a number (or a point) in its Turkish form that would join a digit or separator typed
    // right after it (".05.05" is not "0,05.05").
    const auto joins = [&](const Token& last) {
        const std::size_t end = source.typed_end(last.end - 1);
        if (end > cut.from) return true;
        const bool number = last.kind == TokenKind::Number || last.is(Symbol::Dot);
        const char32_t next = cut.from < source.typed.size() ? source.typed[cut.from] : U'\0';
        return number && end == cut.from && (is_ascii_digit(next) || next == U'.' || next == U',');
    };
    while (!cut.read.empty() && joins(cut.read.back())) {
        cut.from = std::min(cut.from, source.typed_begin(cut.read.back().begin));
        cut.read.pop_back();
    }
    return cut;
}

// The reading of the tokens read before a failure at `failed` (a normalised position), then
// from its typed place on the text as typed: never a reading that would succeed, and a number
// that the tokens split ("1.2.3") shown once. A failure with nothing after its place but the
// final "=" (an operator left without its operand) keeps the whole reading.
QString read_up_to(const Source& source, const Tokens& tokens, std::size_t failed) {
    const auto at = std::find_if(tokens.begin(), tokens.end(),
                                 [&](const Token& t) { return t.begin == failed; });
    const bool last_operator =
        at != tokens.end() && at->kind == TokenKind::Symbol &&
        std::all_of(source.normalized.begin() + long(at->end), source.normalized.end(),
                    [](char32_t c) { return QChar::isSpace(c); });
    if (last_operator) return rendered(source, tokens, false).simplified();
    const Cut cut = cut_at(source, tokens, failed);
    const std::size_t read_end = cut.read.empty() ? 0 : source.typed_end(cut.read.back().end - 1);
    const QString read = rendered(source, cut.read, false);
    // A space where the text had one, or where the reading spaces an operator ("1 + 1.2.3").
    QString head = read.simplified();
    if (!head.isEmpty() && (cut.from > read_end || read.endsWith(u' '))) head += u' ';
    return head + source.typed_from(cut.from);
}

} // namespace

QString reading_line(const Source& source) {
    TokenPrefix prefix = tokenize_until_failure(source.normalized);
    if (prefix.failure) return read_up_to(source, prefix.tokens, prefix.failure->place->begin);
    const auto tree = parse_tokens(source.normalized, prefix.tokens);
    if (tree) return rendered(source, prefix.tokens, false).simplified();
    return read_up_to(source, prefix.tokens, tree.failure().place.value_or(Place{}).begin);
}

QString typed_line(const Source& source) {
    return rendered(source, tokenize_until_failure(source.normalized).tokens, true).simplified();
}

} // namespace velkor
