/*
 * Splits an expression into tokens in one left-to-right pass over its code points. tokenize()
 * builds a Tokenizer for a single run; next() picks a reader by the character at pos_, and that
 * reader moves pos_ forward and usually appends a token. Line breaks depend on two pieces of state
 * the readers share: the bracket depth and the last token pushed. Text that cannot be read throws
 * EvaluationError, so no partial list is returned.
 */
#include "tokenizer.h"

#include "characters.h"
#include "evaluation_error.h"
#include "messages.h"

#include <array>

namespace velkor {
namespace {

// Keywords count only in their exact ASCII spelling, before NFKC.
constexpr std::array<std::u32string_view, 10> KEYWORDS = {
    U"True", U"False", U"None", U"not", U"and", U"or", U"if", U"else", U"in", U"is"};

// Longest first, so that "**" wins over "*".
constexpr std::array<std::u32string_view, 25> OPERATORS = {
    U"**", U"//", U"<<", U">>", U"<=", U">=", U"==", U"!=", U"+", U"-", U"*", U"/", U"|",
    U"&",  U"~",  U"@",  U"(",  U")",  U"[",  U"]",  U",",  U".", U"<", U">", U"="};

// Spaces and unprintable characters would be invisible in a message, so they are given by code
// point, padded to four hex digits: a no-break space becomes "U+00A0".
QString describe(char32_t c) {
    if (QChar::isPrint(c) && !QChar::isSpace(c)) return QString::fromUcs4(&c, 1);
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0')).toUpper();
}

class Tokenizer {
public:
    explicit Tokenizer(const QString& text) : text_(text.toStdU32String()) {}

    std::vector<Token> run() {
        while (pos_ < text_.size())
            next();
        tokens_.push_back({TokenKind::End, {}});
        return std::move(tokens_);
    }

private:
    // Past the end this gives NUL, which matches none of the characters tested for, so lookahead
    // needs no bounds check.
    char32_t at(std::size_t i) const { return i < text_.size() ? text_[i] : U'\0'; }
    bool digit_at(std::size_t i) const { return i < text_.size() && is_ascii_digit(text_[i]); }

    // Order matters: ".5" must reach number() before punctuation() would take the dot. Each branch
    // has to move pos_ or throw, or run() would not end; for name() this means is_name_part must
    // accept whatever is_name_start does.
    void next() {
        const char32_t c = text_[pos_];
        if (c == U' ' || c == U'\t' || c == U'\f')
            ++pos_;
        else if (c == U'\\' && (at(pos_ + 1) == U'\n' || at(pos_ + 1) == U'\r'))
            pos_ += 1 + (at(pos_ + 1) == U'\r' && at(pos_ + 2) == U'\n') + 1;
        else if (c == U'#')
            skip_comment();
        else if (c == U'\n' || c == U'\r')
            line_break();
        else if (is_ascii_digit(c) || (c == U'.' && digit_at(pos_ + 1)))
            number();
        else if (is_name_start(c))
            name();
        else if (c == U'\'' || c == U'"')
            quoted(c);
        else
            punctuation();
    }

    void skip_comment() {
        while (pos_ < text_.size() && text_[pos_] != U'\n' && text_[pos_] != U'\r')
            ++pos_;
    }

    // Inside brackets a line break is ignored; elsewhere it ends a non-empty line.
    void line_break() {
        pos_ += (text_[pos_] == U'\r' && at(pos_ + 1) == U'\n') ? 2 : 1;
        if (depth_ > 0 || tokens_.empty() || tokens_.back().kind == TokenKind::Newline) return;
        tokens_.push_back({TokenKind::Newline, {}});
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
            // The exponent is taken only if a digit follows: "2e-3" is one number, while "2e+"
            // gives "2", the name "e" and "+".
            if (digit_at(digits)) {
                pos_ = digits;
                skip_digits();
            }
        }
        push(TokenKind::Number, begin);
    }

    void name() {
        const std::size_t begin = pos_;
        while (pos_ < text_.size() && is_name_part(text_[pos_]))
            ++pos_;
        const std::u32string_view word(text_.data() + begin, pos_ - begin);
        for (auto keyword : KEYWORDS) {
            if (word == keyword) return push(TokenKind::Keyword, begin);
        }
        Token token{TokenKind::Name, QString::fromUcs4(word.data(), word.size())};
        // NFKC leaves ASCII unchanged, so a word is normalised only if it holds a character from
        // 0x80 up.
        for (char32_t c : word) {
            if (c >= 0x80) {
                token.text = token.text.normalized(QString::NormalizationForm_KC);
                break;
            }
        }
        tokens_.push_back(std::move(token));
    }

    // Quoted text is read only to be refused as a value; adjacent pieces join into one.
    void quoted(char32_t quote) {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != quote) {
            if (text_[pos_] == U'\n' || text_[pos_] == U'\r') break;
            // A backslash takes the next character with it, so an escaped quote does not close the
            // text. This can step past the end, hence the >= below.
            pos_ += text_[pos_] == U'\\' ? 2 : 1;
        }
        if (pos_ >= text_.size() || text_[pos_] != quote)
            throw EvaluationError(messages::SYNTAX_UNCLOSED_QUOTE);
        ++pos_;
        if (tokens_.empty() || tokens_.back().kind != TokenKind::String)
            tokens_.push_back({TokenKind::String, {}});
    }

    void punctuation() {
        const std::u32string_view rest(text_.data() + pos_, text_.size() - pos_);
        for (auto op : OPERATORS) {
            if (!rest.starts_with(op)) continue;
            if (op == U"(" || op == U"[") ++depth_;
            // Kept from going below zero: after a stray ")" a later "(" must still count as open,
            // or line breaks inside it would become tokens.
            if ((op == U")" || op == U"]") && depth_ > 0) --depth_;
            const std::size_t begin = pos_;
            pos_ += op.size();
            return push(TokenKind::Operator, begin);
        }
        throw EvaluationError(messages::SYNTAX_CHARACTER + describe(text_[pos_]));
    }

    void push(TokenKind kind, std::size_t begin) {
        tokens_.push_back({kind, QString::fromUcs4(text_.data() + begin, pos_ - begin)});
    }

    std::u32string text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::vector<Token> tokens_;
};

} // namespace

std::vector<Token> tokenize(const QString& text) {
    return Tokenizer(text).run();
}

} // namespace velkor
