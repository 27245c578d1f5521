/*
 * Cleans pasted amounts with regular expressions and puts the changes into words. clean_paste
 * splits the text at line breaks and tabs, cleans the pieces that are not blank into cells that
 * also remember their changes, and returns the single cell, a sum of the cells, or the trimmed
 * paste. paste_note makes a sentence of the collected changes; typing_hints works apart from this
 * path.
 */
#include "pasted_amounts.h"

#include <QRegularExpression>
#include <algorithm>

namespace velkor {
namespace {

// The space, the no-break space, the narrow no-break space and the thin space: sites and PDFs
// print digit groups with any of them.
const QString GROUP_SPACE = QStringLiteral("[ \\x{00A0}\\x{202F}\\x{2009}]");
// Its brackets are capture group 1 in both marker patterns; drop_markers reads that group to
// report the marker without the spaces beside it.
const QString MARKER = QStringLiteral("(TL|TRY|EUR|USD|₺|€|\\$)");

// A marker right after a number, or right before one (a sign may come between).
const QRegularExpression MARKER_AFTER("(?<=[0-9])" + GROUP_SPACE + '*' + MARKER +
                                      "(?![\\p{L}0-9_])");
const QRegularExpression MARKER_BEFORE("(?<![\\p{L}0-9_])" + MARKER + GROUP_SPACE +
                                       "*(?=[-+−]?[0-9])");
// Groups of three digits after the first, split by spaces; not an English "1 234.56".
const QRegularExpression SPACED_GROUPS("(?<![0-9.,])[0-9]{1,3}(?:" + GROUP_SPACE +
                                       "[0-9]{3})+(?![0-9]|\\.[0-9])");
const QRegularExpression GROUP_SPACES(GROUP_SPACE);
// A digit at each end, with digits, points and commas between in any order: -1.234,57 passes, "5,"
// does not.
const QRegularExpression AMOUNT(QStringLiteral("^[-+−]?[0-9](?:[0-9.,]*[0-9])?$"));
const QRegularExpression BRACKETED_AMOUNT(QStringLiteral("^\\([0-9](?:[0-9.,]*[0-9])?\\)$"));
const QRegularExpression CELL_BREAK(QStringLiteral("\r\n|[\r\n\t]"));

const QRegularExpression COLON_BETWEEN(QStringLiteral("[0-9]\\s*:\\s*[0-9]"));
const QRegularExpression X_BETWEEN(QStringLiteral("[0-9]\\s*[xX]\\s*[0-9]"));
const QRegularExpression
    CURRENCY(QStringLiteral("(?<![\\p{L}_])(?:TL|TRY|EUR|USD)(?![\\p{L}_])|[₺€$]"));

// A cell on its way: its text and what was done to it.
struct Cell {
    QString text;
    QStringList markers; // as written, each once
    bool spaces = false;
    bool negated = false;
};

// Rebuilds the text from the stretches between matches. A match is never empty, so from stays 0
// only when nothing matched, and the text is then left as it is.
void drop_markers(const QRegularExpression& pattern, Cell& cell) {
    QString out;
    qsizetype from = 0;
    for (auto it = pattern.globalMatch(cell.text); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(cell.text).sliced(from, match.capturedStart() - from);
        from = match.capturedEnd();
        if (!cell.markers.contains(match.captured(1))) cell.markers.append(match.captured(1));
    }
    if (from > 0) cell.text = out + cell.text.sliced(from);
}

// In 1 234 567,89 the match is 1 234 567, which becomes 1.234.567; the ,89 behind it is copied
// unchanged.
void group_with_points(Cell& cell) {
    QString out;
    qsizetype from = 0;
    for (auto it = SPACED_GROUPS.globalMatch(cell.text); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(cell.text).sliced(from, match.capturedStart() - from);
        out += match.captured().replace(GROUP_SPACES, QStringLiteral("."));
        from = match.capturedEnd();
        cell.spaces = true;
    }
    if (from > 0) cell.text = out + cell.text.sliced(from);
}

Cell without_markers(const QString& text) {
    Cell cell{text, {}};
    drop_markers(MARKER_AFTER, cell);
    drop_markers(MARKER_BEFORE, cell);
    cell.text = cell.text.trimmed();
    group_with_points(cell);
    return cell;
}

// Accountants bracket a negative amount; without a marker the brackets stay brackets.
Cell clean_cell(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'(') && trimmed.endsWith(u')')) {
        // The inside is cleaned on trial: "(1.234,57 TL)" leaves 1.234,57, which gets a minus. In
        // "(5 TL + 3)" the rest is no amount, so the trial is dropped and the whole text is
        // cleaned with its brackets kept.
        Cell inner = without_markers(trimmed.sliced(1, trimmed.size() - 2).trimmed());
        // The digit test keeps out an amount that has its own sign, which would otherwise get a
        // second one.
        if (!inner.markers.isEmpty() && !inner.text.isEmpty() && inner.text.front().isDigit() &&
            AMOUNT.match(inner.text).hasMatch()) {
            inner.text.prepend(u'-');
            inner.negated = true;
            return inner;
        }
    }
    return without_markers(trimmed);
}

bool is_amount(const QString& text) {
    return AMOUNT.match(text).hasMatch() || BRACKETED_AMOUNT.match(text).hasMatch();
}

// Merges the cells' changes, so that a marker or a kind of change is told once however many cells
// had it.
QStringList changes_of(const QList<Cell>& cells) {
    QStringList markers;
    bool spaces = false;
    bool negated = false;
    for (const Cell& cell : cells) {
        for (const QString& marker : cell.markers)
            if (!markers.contains(marker)) markers.append(marker);
        spaces = spaces || cell.spaces;
        negated = negated || cell.negated;
    }
    QStringList changes;
    if (!markers.isEmpty())
        changes.append(markers.join(QStringLiteral(", ")) + QStringLiteral(" çıkarıldı"));
    if (spaces) changes.append(QStringLiteral("basamak arasındaki boşluklar \".\" oldu"));
    if (negated) changes.append(QStringLiteral("parantezli tutar eksi yazıldı"));
    return changes;
}

} // namespace

CleanedPaste clean_paste(const QString& pasted) {
    QList<Cell> cells;
    for (const QString& piece : pasted.split(CELL_BREAK))
        if (!piece.trimmed().isEmpty()) cells.append(clean_cell(piece));
    // A single cell need not be an amount: an expression is taken too, with its markers removed.
    if (cells.size() == 1) return {cells.front().text, changes_of(cells)};
    // all_of is true for an empty list, so the emptiness test is needed: a blank paste then
    // returns as empty text and front() below always has a cell.
    const bool all_amounts =
        !cells.isEmpty() && std::all_of(cells.begin(), cells.end(),
                                        [](const Cell& cell) { return is_amount(cell.text); });
    // A text over several lines may be an expression in brackets: it stays as it is.
    if (!all_amounts) return {pasted.trimmed(), {}};
    // A cell's own sign serves as the operator: 10, -5 and 3 become 10-5+3.
    QString sum = cells.front().text;
    for (qsizetype i = 1; i < cells.size(); ++i) {
        const QString& cell = cells[i].text;
        if (!cell.startsWith(u'-') && !cell.startsWith(u'+') && !cell.startsWith(u'−')) sum += u'+';
        sum += cell;
    }
    QStringList changes = changes_of(cells);
    const QString unit = pasted.contains(u'\t') ? QStringLiteral("hücre") : QStringLiteral("satır");
    changes.append(QStringLiteral("%1 %2 toplandı").arg(cells.size()).arg(unit));
    return {sum, changes};
}

// Expects at least one change, or the sentence has nothing to tell.
QString paste_note(const QStringList& changes, bool undo_gives_pasted) {
    QString note = QStringLiteral("Yapıştırırken ") + changes.join(QStringLiteral(", ")) + u'.';
    if (undo_gives_pasted) note += QStringLiteral(" Ctrl+Z yapıştırılanı geri getirir.");
    return note;
}

// The checks are independent: "3x4 TL" gets both the multiplication hint and the currency hint.
QStringList typing_hints(QStringView text) {
    QStringList hints;
    if (COLON_BETWEEN.match(text).hasMatch())
        hints.append(QStringLiteral("bölmek için / ya da ÷ yazın"));
    if (X_BETWEEN.match(text).hasMatch())
        hints.append(QStringLiteral("çarpmak için * ya da × yazın"));
    if (CURRENCY.match(text).hasMatch())
        hints.append(
            QStringLiteral("tutarı birimsiz yazın (yapıştırırken birim kendiliğinden çıkar)"));
    return hints;
}

} // namespace velkor
