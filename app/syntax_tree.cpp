/*
 * Turns number and name nodes back into values and strings, reading names from the tree's text and
 * Big numbers from big_literals by index.
 */
#include "syntax_tree.h"

#include "tokenizer.h"

namespace velkor {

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

bool SyntaxTree::names(const Node& name, QStringView expected) const {
    // The ASCII path compares code points in place and builds no string; other names go through
    // name_of() first.
    if (!name.ascii) return name_of(name) == expected;
    const std::u32string_view typed = text.substr(name.begin, name.end - name.begin);
    return std::equal(typed.begin(), typed.end(), expected.begin(), expected.end(),
                      [](char32_t c, QChar e) { return c == e.unicode(); });
}

} // namespace velkor
