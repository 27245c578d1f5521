#include "tokenizer.h"

#include "characters.h"
#include "messages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace velkor {
namespace {

QString describe(char32_t c) {
    if (QChar::isPrint(c) && !QChar::isSpace(c)) return QString::fromUcs4(&c, 1);
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0')).toUpper();
}

// Where quoted text that opens at `start` ends: past its closing quote, or at the line break or
// end of the text that leaves it open (then `closed` is false). A backslash takes the next
// character with it.
char32_t code_of(char32_t c) {
    return c;
}
char32_t code_of(QChar c) {
    return c.unicode();
}

template <class Text> std::size_t quoted_end(const Text& text, std::size_t start, bool& closed) {
    const auto at = [&](std::size_t i) { return code_of(text[i]); };
    const char32_t quote = at(start);
    std::size_t i = start + 1;
    while (i < std::size_t(text.size()) && at(i) != quote) {
        if (at(i) == U'\n' || at(i) == U'\r') break;
        i += at(i) == U'\\' ? 2 : 1;
    }
    closed = i < std::size_t(text.size()) && at(i) == quote;
    return closed ? i + 1 : i;
}

// For each ASCII character, the operator spellings that start with it (index + 1, longest
// first as in the table; 0 ends the list).
using OperatorIndex = std::array<std::array<std::uint8_t, 4>, 128>;

constexpr OperatorIndex index_operators() {
    OperatorIndex table{};
    for (std::size_t i = 0; i < OPERATOR_SPELLINGS.size(); ++i) {
        auto& slot = table[OPERATOR_SPELLINGS[i].typed.front()];
        std::size_t n = 0;
        while (slot[n] != 0)
            ++n;
        slot[n] = static_cast<std::uint8_t>(i + 1);
    }
    return table;
}
constexpr OperatorIndex OPERATORS_BY_FIRST = index_operators();

class Tokenizer {
public:
    Tokenizer(std::u32string_view text, Tokens& tokens) : text_(text), tokens_(tokens) {}

    // The tokens up to the end, or up to the first failure (then without End), and that failure.
    std::optional<Failure> run() {
        read_all();
        return std::move(failure_);
    }
    // Whether a comparison or a word operator was read.
    bool keyword_operators() const { return keyword_operators_; }

private:
    void read_all() {
        while (pos_ < text_.size() && !failure_)
            next();
        if (failure_) return;
        push(TokenKind::End, text_.size()).end = static_cast<std::uint32_t>(text_.size());
    }

private:
    char32_t at(std::size_t i) const { return i < text_.size() ? text_[i] : U'\0'; }
    bool digit_at(std::size_t i) const { return i < text_.size() && is_ascii_digit(text_[i]); }

    void next() {
        const char32_t c = text_[pos_];
        if (c == U' ' || c == U'\t' || c == U'\f')
            ++pos_;
        else if (is_ascii_digit(c) || (c == U'.' && digit_at(pos_ + 1)))
            number();
        else if (is_name_start(c))
            name();
        else if (c == U'#')
            skip_comment();
        else if (c == U'\n' || c == U'\r')
            line_break();
        else if (c == U'\'' || c == U'"')
            quoted();
        else
            punctuation();
    }

    void skip_comment() {
        while (pos_ < text_.size() && text_[pos_] != U'\n' && text_[pos_] != U'\r')
            ++pos_;
    }

    // Inside brackets a line break (LF, CR or CR LF) is ignored; elsewhere it ends the
    // expression, even when only a comment stood before it, so nothing may follow.
    void line_break() {
        const std::size_t begin = pos_;
        pos_ += (text_[pos_] == U'\r' && at(pos_ + 1) == U'\n') ? 2 : 1;
        if (depth_ > 0 || (!tokens_.empty() && tokens_.back().kind == TokenKind::Newline)) return;
        push(TokenKind::Newline, begin);
    }

    void skip_digits() {
        while (digit_at(pos_))
            ++pos_;
    }

    void number() {
        const std::size_t begin = pos_;
        skip_digits();
        if (at(pos_) == U'.') {
            ++pos_;
            skip_digits();
        }
        if (at(pos_) == U'e' || at(pos_) == U'E') {
            std::size_t digits = pos_ + 1;
            if (at(digits) == U'+' || at(digits) == U'-') ++digits;
            if (digit_at(digits)) {
                pos_ = digits;
                skip_digits();
            }
        }
        push(TokenKind::Number, begin);
    }

    void name() {
        const std::size_t begin = pos_;
        bool ascii = true;
        while (pos_ < text_.size() && is_name_part(text_[pos_])) {
            ascii = ascii && text_[pos_] < 0x80;
            ++pos_;
        }
        const std::u32string_view word = text_.substr(begin, pos_ - begin);
        // Keywords count only in their ASCII spelling, and each is two to five letters long.
        if (ascii && word.size() >= 2 && word.size() <= 5) {
            for (const auto& keyword : KEYWORD_SPELLINGS)
                if (word == keyword.typed) return push_symbol(keyword.symbol, begin);
        }
        push(TokenKind::Name, begin).ascii = ascii;
    }

    // Quoted text is read only to be refused as a value; adjacent pieces join into one.
    void quoted() {
        const std::size_t start = pos_;
        bool closed = false;
        pos_ = quoted_end(text_, start, closed);
        if (!closed) {
            failure_ = Failure{messages::SYNTAX_UNCLOSED_QUOTE, Place{start, pos_}};
            return;
        }
        if (tokens_.empty() || tokens_.back().kind != TokenKind::String)
            push(TokenKind::String, start);
    }

    // Every spelling is one or two ASCII characters.
    void punctuation() {
        const char32_t c = text_[pos_];
        const auto none = std::array<std::uint8_t, 4>{};
        for (const std::uint8_t entry : c < 128 ? OPERATORS_BY_FIRST[c] : none) {
            if (entry == 0) break;
            const SymbolSpelling& op = OPERATOR_SPELLINGS[entry - 1];
            if (op.typed.size() == 2 && at(pos_ + 1) != op.typed[1]) continue;
            if (op.symbol == Symbol::LParen || op.symbol == Symbol::LBracket) ++depth_;
            if ((op.symbol == Symbol::RParen || op.symbol == Symbol::RBracket) && depth_ > 0)
                --depth_;
            const std::size_t begin = pos_;
            pos_ += op.typed.size();
            return push_symbol(op.symbol, begin);
        }
        // The normaliser leaves a "%" only where no number stands on either side of it.
        const QString message =
            c == U'%' ? messages::SYNTAX_PERCENT : messages::SYNTAX_CHARACTER + describe(c);
        failure_ = Failure{message, Place{pos_, pos_ + 1}};
    }

    // A token read from `begin` up to here.
    Token& push(TokenKind kind, std::size_t begin) {
        Token& token = tokens_.emplace_back();
        token.kind = kind;
        token.begin = static_cast<std::uint32_t>(begin);
        token.end = static_cast<std::uint32_t>(pos_);
        return token;
    }
    void push_symbol(Symbol symbol, std::size_t begin) {
        keyword_operators_ = keyword_operators_ || is_keyword_operator(symbol);
        push(TokenKind::Symbol, begin).symbol = symbol;
    }

    std::u32string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    Tokens& tokens_;
    bool keyword_operators_ = false;
    std::optional<Failure> failure_;
};

} // namespace

std::optional<Place> comment_in(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'#') {
            qsizetype end = i;
            while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
                ++end;
            return Place{std::size_t(i), std::size_t(end)};
        }
        if (c == u'\'' || c == u'"') {
            bool closed = false;
            const std::size_t after = quoted_end(text, std::size_t(i), closed);
            if (!closed) return std::nullopt; // the text fails there: no comment is read
            i = qsizetype(after) - 1;
        }
    }
    return std::nullopt;
}

QString name_text(std::u32string_view name, bool ascii) {
    const auto size = static_cast<qsizetype>(name.size());
    if (!ascii)
        return QString::fromUcs4(name.data(), size).normalized(QString::NormalizationForm_KC);
    // Widened in place: fromUcs4 costs many times more.
    QString text(size, Qt::Uninitialized);
    std::transform(name.begin(), name.end(), text.data(),
                   [](char32_t c) { return QChar(static_cast<char16_t>(c)); });
    return text;
}

Outcome<Tokens> tokenize(std::u32string_view text) {
    Tokens tokens;
    if (auto failed = tokenize_into(text, tokens)) return *std::move(failed);
    return tokens;
}

std::optional<Failure> tokenize_into(std::u32string_view text, Tokens& tokens,
                                     bool* keyword_operators) {
    Tokenizer tokenizer(text, tokens);
    auto failed = tokenizer.run();
    if (keyword_operators) *keyword_operators = tokenizer.keyword_operators();
    return failed;
}

TokenPrefix tokenize_until_failure(std::u32string_view text) {
    TokenPrefix prefix;
    prefix.failure = tokenize_into(text, prefix.tokens);
    return prefix;
}

} // namespace velkor
