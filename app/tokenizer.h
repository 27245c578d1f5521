#pragma once

#include <QString>
#include <string>
#include <vector>

namespace velkor {

enum class TokenKind { Number, String, Name, Keyword, Operator, Newline, End };

struct Token {
    TokenKind kind = TokenKind::End;
    QString text; // names NFKC-normalised; operators and keywords as ASCII
    bool is(TokenKind k, QStringView t) const { return kind == k && text == t; }
    bool is_op(QStringView t) const { return is(TokenKind::Operator, t); }
    bool is_keyword(QStringView t) const { return is(TokenKind::Keyword, t); }
};

// Splits normalised text into tokens; throws EvaluationError on characters it does not know.
std::vector<Token> tokenize(const QString& text);

} // namespace velkor
