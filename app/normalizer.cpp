#include "normalizer.h"

#include "characters.h"

#include <QStringList>

namespace velkor {
namespace {

QString strip_leading_zeros(const QString& token) {
    const qsizetype point = token.indexOf(u'.');
    const QString integer = point < 0 ? token : token.left(point);
    qsizetype zeros = 0;
    while (zeros < integer.size() && integer[zeros] == u'0')
        ++zeros;
    QString kept = integer.mid(zeros);
    if (kept.isEmpty()) kept = QStringLiteral("0");
    return point < 0 ? kept : kept + token.mid(point);
}

QString read_grouping(const QString& token) {
    if (token.contains(u'.') && token.contains(u',')) {
        QString t = token;
        t.remove(u'.');
        return t.replace(u',', u'.');
    }
    if (token.contains(u',')) {
        const QStringList pieces = token.split(u',');
        if (pieces.size() == 2) return pieces[0] + u'.' + pieces[1];
        return pieces.mid(0, pieces.size() - 1).join(QString()) + u'.' + pieces.last();
    }
    if (token.contains(u'.')) {
        const QStringList pieces = token.split(u'.');
        for (qsizetype i = 1; i < pieces.size(); ++i)
            if (pieces[i].size() != 3) return token;
        return pieces.join(QString());
    }
    return token;
}

// Scans [begin, end) of code points and appends the rewritten text.
class NumberRewriter {
public:
    explicit NumberRewriter(const std::u32string& text) : text_(text) {}

    QString run() {
        while (pos_ < text_.size()) {
            const char32_t c = text_[pos_];
            if (is_name_start(c))
                copy_while(is_name_part);
            else if (is_ascii_digit(c))
                rewrite_number_run();
            else if (c == U'.' && is_digit_at(pos_ + 1))
                copy_fraction_literal();
            else
                copy_one();
        }
        return out_;
    }

private:
    bool is_digit_at(std::size_t i) const { return i < text_.size() && is_ascii_digit(text_[i]); }

    void copy_one() {
        char32_t c = text_[pos_++];
        out_.append(QString::fromUcs4(&c, 1));
    }

    template <typename Pred> void copy_while(Pred pred) {
        do
            copy_one();
        while (pos_ < text_.size() && pred(text_[pos_]));
    }

    // An exponent after a number keeps its digits as typed: 1e308 stays 1e308.
    void copy_exponent() {
        if (pos_ >= text_.size() || (text_[pos_] != U'e' && text_[pos_] != U'E')) return;
        std::size_t digits = pos_ + 1;
        if (digits < text_.size() && (text_[digits] == U'+' || text_[digits] == U'-')) ++digits;
        if (!is_digit_at(digits)) return;
        while (pos_ < digits)
            copy_one();
        copy_while(is_ascii_digit);
    }

    void rewrite_number_run() {
        QString run;
        while (pos_ < text_.size() &&
               (is_ascii_digit(text_[pos_]) || text_[pos_] == U'.' || text_[pos_] == U','))
            run.append(QChar(static_cast<char16_t>(text_[pos_++])));
        out_.append(normalize_number(run));
        copy_exponent();
    }

    // ".05" is 0.05: its digits are not a number run of their own.
    void copy_fraction_literal() {
        copy_one();
        copy_while(is_ascii_digit);
        copy_exponent();
    }

    const std::u32string& text_;
    std::size_t pos_ = 0;
    QString out_;
};

} // namespace

QString normalize_number(const QString& run) {
    qsizetype token_end = run.size();
    while (token_end > 0 && (run[token_end - 1] == u'.' || run[token_end - 1] == u','))
        --token_end;
    const QString suffix = run.mid(token_end);
    return strip_leading_zeros(read_grouping(run.left(token_end))) + suffix;
}

QString normalize_expression(const QString& expression) {
    // trimmed() strips exactly the Unicode white space (QChar::isSpace).
    QString text = expression.trimmed();
    text.replace(u'×', u'*')
        .replace(u'÷', u'/')
        .replace(QStringLiteral("^"), QStringLiteral("**"))
        .replace(QStringLiteral("√"), QStringLiteral("sqrt"))
        .replace(u'\u2212', u'-')
        .replace(QStringLiteral("π"), QStringLiteral("pi"))
        .replace(QStringLiteral("%"), QStringLiteral("*0.01"));
    const std::u32string cps = text.toStdU32String();
    return NumberRewriter(cps).run();
}

} // namespace velkor
