/*
 * Reads number literals into values and gives name nodes back as text. Literals kept in the node
 * are a machine word or a double, while a Big one holds only an index into the tree's own list.
 * Names are spans of the tree's text, a view, so the viewed characters must still be alive when a
 * name is read.
 */
#include "syntax_tree.h"

#include "exact_real.h"
#include "tokenizer.h"

#include <algorithm>

namespace velkor {

bool small_literal(std::u32string_view literal, Value& value) {
    char text[64];
    if (literal.size() >= sizeof text) return false;
    bool whole = true;
    std::uint64_t word = 0; // meaningful for a whole literal of up to 18 digits
    for (std::size_t i = 0; i < literal.size(); ++i) {
        text[i] = static_cast<char>(literal[i]); // ASCII
        whole = whole && text[i] >= '0' && text[i] <= '9';
        // Unsigned, so a point, a letter or a long run of digits merely wraps; such a word is
        // dropped below.
        word = word * 10 + std::uint64_t(text[i] - '0');
    }
    if (!whole) {
        value = parse_real_literal(std::string_view(text, literal.size()));
        return true;
    }
    // Eighteen nines are still below 2^63, so the cast keeps the value.
    if (literal.size() > 18) return false;
    value = Value::word(std::int64_t(word));
    return true;
}

Value SyntaxTree::literal_of(const Node& number) const {
    switch (number.literal) {
    case Literal::Word:
        return Value::word(number.number.word);
    case Literal::Real:
        return number.number.real;
    case Literal::Big:
        break;
    }
    return big_literals[static_cast<std::size_t>(number.number.big)];
}

QString SyntaxTree::name_of(const Node& name) const {
    return name_text(text.substr(name.begin, name.end - name.begin), name.ascii);
}

QString SyntaxTree::message_naming(const QString& prefix, const Node& name) const {
    if (!name.ascii) return prefix + name_of(name);
    // Built once: a half-typed name fails on every keystroke.
    const std::u32string_view typed = text.substr(name.begin, name.end - name.begin);
    // Left uninitialised because the two copies fill it exactly: an ASCII code point takes one
    // UTF-16 unit. NFKC can change a name's length, so other names return above.
    QString message(prefix.size() + qsizetype(typed.size()), Qt::Uninitialized);
    QChar* out = std::copy(prefix.begin(), prefix.end(), message.data());
    std::transform(typed.begin(), typed.end(), out,
                   [](char32_t c) { return QChar(static_cast<char16_t>(c)); });
    return message;
}

bool SyntaxTree::names(const Node& name, QStringView expected) const {
    if (!name.ascii) return name_of(name) == expected;
    const std::u32string_view typed = text.substr(name.begin, name.end - name.begin);
    return std::equal(typed.begin(), typed.end(), expected.begin(), expected.end(),
                      [](char32_t c, QChar e) { return c == e.unicode(); });
}

} // namespace velkor
