/*
 * Turns history entries into text for display and for a tab-separated table. history_table splits
 * each expression from its label, adds the result in its different notations and passes each field
 * through table_field, so that tabs and line breaks only ever separate.
 */
#include "history_entry.h"

#include <QStringList>

namespace velkor {
namespace {

// The backslash is doubled so that a typed backslash and "t" cannot be taken for an escaped tab.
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

QString with_label(const QString& label, const QString& text) {
    return label.isEmpty() ? text : label + QStringLiteral(": ") + text;
}

QString spreadsheet_number(const QString& plain) {
    // Only the first characters decide: "-0.3" passes and becomes "-0,3", while "-inf" and "nan"
    // give an empty string.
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
        // Each field left a tab behind it; the last one becomes the line end.
        table.back() = u'\n';
    }
    return table;
}

} // namespace velkor
