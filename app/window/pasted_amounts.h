#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velkor {

// A pasted text as the field takes it, and what was changed on the way ("₺ çıkarıldı").
struct CleanedPaste {
    QString text;
    QStringList changes; // empty when only the white space at its ends went
};

// Amounts as shops, banks and spreadsheets copy them: currency markers at a number's edge go,
// spaces between digit groups become ".", "(1.234,57 TL)" becomes -1.234,57, and a column or
// row of amounts becomes their sum. Anything else is only trimmed.
CleanedPaste clean_paste(const QString& pasted);

// One line for the notice and the tooltip from the changes of a paste, saying whether Ctrl+Z
// gives the pasted text back.
QString paste_note(const QStringList& changes, bool undo_gives_pasted);

// What to write instead where a failing text holds ":" or "x" between numbers, or a currency.
QStringList typing_hints(QStringView text);

} // namespace velkor
