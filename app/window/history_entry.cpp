#include "history_entry.h"

#include "tokenizer.h"

#include <QStringList>

namespace velkor {
namespace {

QString table_field(const QString& text) {
    QString field;
    field.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            field += QStringLiteral("\\\\");
            break;
        case u'\t':
            field += QStringLiteral("\\t");
            break;
        case u'\n':
            field += QStringLiteral("\\n");
            break;
        case u'\r':
            field += QStringLiteral("\\r");
            break;
        default:
            field += c;
        }
    }
    return field;
}

} // namespace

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

QString with_label(const QString& label, const QString& text) {
    return label.isEmpty() ? text : label + QStringLiteral(": ") + text;
}

QString spreadsheet_number(const QString& plain) {
    const bool number =
        !plain.isEmpty() && (plain.front().isDigit() ||
                             (plain.size() > 1 && plain.front() == u'-' && plain.at(1).isDigit()));
    return number ? QString(plain).replace(u'.', u',') : QString();
}

QString history_table(const std::deque<HistoryEntry>& newest_first) {
    QString table = QStringLiteral("İfade\tEtiket\tSonuç\tSayı\tDüz sayı (nokta ondalık)\tZaman\n");
    for (auto entry = newest_first.rbegin(); entry != newest_first.rend(); ++entry) {
        const LabelledExpression parts = labelled(entry->expression);
        const QStringList fields = {parts.expression, parts.label,
                                    entry->result,    spreadsheet_number(entry->plain),
                                    entry->plain,     entry->timestamp};
        for (const QString& field : fields)
            table += table_field(field) + u'\t';
        table.back() = u'\n';
    }
    return table;
}

} // namespace velkor
