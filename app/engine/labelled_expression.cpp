#include "labelled_expression.h"

#include "tokenizer.h"

#include <QStringList>

namespace velkor {

// A text broken over lines inside brackets may hold a comment on each line: all of them are
// taken out, and their notes joined.
LabelledExpression labelled(const QString& expression) {
    if (!expression.contains(u'#')) return {expression.trimmed(), {}}; // most texts: no copy
    LabelledExpression parts;
    QStringList notes;
    qsizetype from = 0;
    while (const auto comment = comment_in(QStringView(expression).sliced(from))) {
        const auto begin = from + qsizetype(comment->begin);
        const auto end = from + qsizetype(comment->end);
        parts.expression += expression.sliced(from, begin - from);
        if (const QString note = expression.sliced(begin + 1, end - begin - 1).trimmed();
            !note.isEmpty())
            notes.append(note);
        from = end;
    }
    parts.expression = (parts.expression + expression.sliced(from)).trimmed();
    parts.label = notes.join(QStringLiteral(" · "));
    return parts;
}

} // namespace velkor
