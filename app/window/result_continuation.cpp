#include "result_continuation.h"

#include "characters.h"
#include "tokenizer.h"

#include <QRegularExpression>

namespace velkor {
namespace {

// The operators that take the result as their left operand (display forms included).
constexpr QStringView CONTINUING = u"+-\u2212\u00d7\u00f7*/^%";

bool is_sign(QChar c) {
    return c == u'+' || c == u'-' || c == u'\u2212';
}

// A sign binds looser than a power: "-5^2" is -25, so "-5" needs brackets before one. A "*"
// may be the first half of "**".
bool may_be_power(QStringView input) {
    return input.startsWith(u'^') || input.startsWith(u'*');
}

// A whole or a decimal in either notation the reading takes as one number.
bool is_number(QStringView text) {
    static const QRegularExpression number(
        QStringLiteral("^(?:\\d+(?:,\\d+)?|\\d{1,3}(?:\\.\\d{3})+(?:,\\d+)?)$"));
    return number.match(text).hasMatch();
}

// Where the bracket opened at `open` closes, or -1.
qsizetype closing_bracket(QStringView text, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == u'(') ++depth;
        if (text[i] == u')' && --depth == 0) return i;
    }
    return -1;
}

// Whether an operator after `text` applies to all of it: a number, a name, a call, a bracketed
// group, or a sign before one (except before a power). In doubt it is not: brackets around one
// operand change nothing but the look.
bool is_one_operand(QStringView text, bool power) {
    if (text.isEmpty()) return false;
    if (is_sign(text.front())) return !power && is_one_operand(text.sliced(1), power);
    if (is_number(text)) return true;
    qsizetype name_end = 0;
    if (is_name_start(text.front().unicode()))
        while (name_end < text.size() && is_name_part(text[name_end].unicode()))
            ++name_end;
    if (name_end == text.size()) return true;
    return text[name_end] == u'(' && closing_bracket(text, name_end) == text.size() - 1;
}

// Where the label at the end of `text` starts: its last comment, when nothing follows it (a
// comment inside brackets ends at its line, and the code after it is no label).
qsizetype label_start(const QString& text) {
    qsizetype from = 0;
    qsizetype start = text.size();
    while (const auto comment = comment_in(QStringView(text).sliced(from))) {
        start = from + qsizetype(comment->begin);
        from += qsizetype(comment->end);
    }
    return QStringView(text).sliced(from).trimmed().isEmpty() ? start : text.size();
}

} // namespace

bool continues_result(QStringView input) {
    const QStringView typed = input.trimmed();
    return !typed.isEmpty() && CONTINUING.contains(typed.front());
}

bool starts_new_calculation(QStringView input) {
    if (input.isEmpty()) return false;
    const QChar first = input.front();
    return first.isDigit() || first == u',' || first == u'.' || first == u'(' ||
           first == u'\u221a' || is_name_start(first.unicode());
}

ContinuedText continue_result(const QString& calculated, QStringView input) {
    const qsizetype code_end = label_start(calculated);
    QStringView code = QStringView(calculated).first(code_end).trimmed();
    if (code.endsWith(u'=')) code = code.chopped(1).trimmed(); // the final "=" reads as nothing
    const QStringView typed = input.trimmed();
    ContinuedText continued;
    if (is_one_operand(code, may_be_power(typed)))
        continued.text = code.toString();
    else
        continued.text = u'(' + code.toString() + u')';
    continued.text += typed;
    continued.cursor = continued.text.size();
    if (code_end < calculated.size())
        continued.text += u' ' + QStringView(calculated).sliced(code_end).toString();
    return continued;
}

} // namespace velkor
