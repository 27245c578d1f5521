#include "reading_guard.h"

#include "characters.h"
#include "fmt_num.h"
#include "messages.h"
#include "normalizer.h"

#include <algorithm>
#include <optional>

namespace velkor {
namespace {

// Spaces people put between digit groups: the plain one, the no-break and the thin ones.
bool is_group_space(char32_t c) {
    return c == U' ' || c == U'\u00a0' || c == U'\u2009' || c == U'\u202f';
}

// One number run as typed, and how the normaliser reads its separators.
struct Run {
    Place at;          // the run, trailing separators included
    std::string token; // ASCII, trailing separators left out
    std::size_t dots = 0;
    std::size_t commas = 0;
    bool comma_before_dot = false;
    bool dot_grouping = false; // "." read as a thousands mark
    bool dot_decimal = false;  // one "." read as the decimal point

    Place token_at() const { return {at.begin, at.begin + token.size()}; }
    bool plain() const { return dots == 0 && commas == 0; }
};

// The first piece has 1 to 3 digits and every later one exactly 3: "1,234,567" with ",".
bool groups_of_three(std::string_view token, char separator) {
    std::size_t digits = 0;
    bool first = true;
    for (const char c : token) {
        if (c != separator) {
            if (!is_ascii_digit(char32_t(c))) return false;
            ++digits;
            continue;
        }
        if (digits == 0 || digits > 3 || (!first && digits != 3)) return false;
        first = false;
        digits = 0;
    }
    return !first && digits == 3;
}

// Every piece after the first has three digits, as the normaliser reads thousands.
bool later_pieces_of_three(std::string_view token) {
    const auto dot = token.find('.');
    return dot != std::string_view::npos &&
           groups_of_three("0" + std::string(token.substr(dot)), '.');
}

Run shape_of(const std::u32string& text, Place at) {
    Run run;
    run.at = at;
    std::string typed;
    for (std::size_t i = at.begin; i < at.end; ++i)
        typed += char(text[i]); // digits, "." and ","
    run.token = typed.substr(0, typed.find_last_not_of(".,") + 1);
    run.dots = std::size_t(std::count(run.token.begin(), run.token.end(), '.'));
    run.commas = std::size_t(std::count(run.token.begin(), run.token.end(), ','));
    run.comma_before_dot =
        run.dots > 0 && run.commas > 0 && run.token.find(',') < run.token.rfind('.');
    const bool threes = later_pieces_of_three(run.token);
    run.dot_grouping = run.dots > 0 && (run.commas > 0 || threes);
    run.dot_decimal = run.dots == 1 && run.commas == 0 && !threes;
    return run;
}

QString text_of(const std::u32string& text, Place at) {
    return QString::fromStdU32String(text.substr(at.begin, at.end - at.begin));
}

QString read_as(const Run& run) {
    return turkish_notation(normalize_number(run.token));
}

std::string without(std::string token, char separator) {
    token.erase(std::remove(token.begin(), token.end(), separator), token.end());
    return token;
}

// Plain digits with at most one "." as the decimal point, in Turkish notation, leading zeros of
// the whole part dropped and the typed fraction kept: "00.500" is 0,500.
QString plain_decimal(const std::string& digits) {
    const auto first = std::min(digits.find_first_not_of('0'), digits.find('.'));
    const std::string kept = digits.substr(std::min(first, digits.size()));
    return turkish_notation(kept.empty() || kept.front() == '.' ? "0" + kept : kept);
}

QString other_reading(const Run& run, DoubtKind kind) {
    switch (kind) {
    case DoubtKind::EnglishStyle: {
        // Commas group thousands and the one point is decimal: 1,111.29 is 1.111,29.
        const auto point = run.token.find('.');
        if (run.dots != 1 || run.token.rfind(',') > point ||
            !groups_of_three(run.token.substr(0, point), ','))
            return {};
        return plain_decimal(without(run.token, ','));
    }
    case DoubtKind::ZeroGroup:
    case DoubtKind::MixedPoints:
        return run.dots == 1 && run.commas == 0 ? plain_decimal(run.token) : QString();
    case DoubtKind::ManyCommas:
        return groups_of_three(run.token, ',') ? plain_decimal(without(run.token, ',')) : QString();
    case DoubtKind::SpacedGroups:
        break;
    }
    return {};
}

std::optional<Doubt> run_doubt(const std::u32string& text, const Run& run) {
    std::optional<DoubtKind> kind;
    QString note;
    const QString typed = text_of(text, run.token_at());
    if (run.comma_before_dot) {
        kind = DoubtKind::EnglishStyle;
        note = notes::ENGLISH_STYLE.arg(typed, read_as(run));
    } else if (run.commas > 1) {
        kind = DoubtKind::ManyCommas;
        note = notes::MANY_COMMAS.arg(typed, read_as(run));
    } else if (run.dot_grouping && run.token.find_first_not_of('0') == run.token.find('.')) {
        kind = DoubtKind::ZeroGroup;
        note = notes::ZERO_GROUP.arg(typed, read_as(run));
    }
    if (!kind) return std::nullopt;
    return Doubt{*kind, run.token_at(), note, other_reading(run, *kind)};
}

// Three digits, or three digits and a decimal part: what follows a space in "12 345,5".
bool is_digit_group(std::string_view token) {
    const auto digits = [](std::string_view t) {
        return !t.empty() &&
               std::all_of(t.begin(), t.end(), [](char c) { return is_ascii_digit(char32_t(c)); });
    };
    return token.size() >= 3 && digits(token.substr(0, 3)) &&
           (token.size() == 3 || (token[3] == ',' && digits(token.substr(4))));
}

// Runs i, i+1, … j-1 make one number split by spaces ("1 000 000", "12 345,5"): returns j, or i
// when run i starts no such number.
std::size_t spaced_groups_end(const std::u32string& text, const std::vector<Run>& runs,
                              std::size_t i) {
    const Run& first = runs[i];
    if (!first.plain() || first.token.size() > 3 || first.at.end != first.token_at().end) return i;
    std::size_t j = i + 1;
    // A decimal part, or a separator left at the end, closes the number.
    for (; j < runs.size() && runs[j - 1].commas == 0 &&
           runs[j - 1].at.end == runs[j - 1].token_at().end;
         ++j) {
        const Place gap{runs[j - 1].at.end, runs[j].at.begin};
        const bool spaced =
            gap.end > gap.begin && std::all_of(text.begin() + long(gap.begin),
                                               text.begin() + long(gap.end), is_group_space);
        if (!spaced || !is_digit_group(runs[j].token)) break;
    }
    return j - i >= 2 ? j : i;
}

Doubt spaced_doubt(const std::u32string& text, const std::vector<Run>& runs, std::size_t i,
                   std::size_t j) {
    const Place at{runs[i].at.begin, runs[j - 1].token_at().end};
    std::string joined;
    for (std::size_t k = i; k < j; ++k)
        joined += (k > i ? "." : "") + runs[k].token;
    return {DoubtKind::SpacedGroups, at, notes::SPACED_GROUPS.arg(text_of(text, at)),
            turkish_notation(normalize_number(joined))};
}

std::u32string rewritten(const std::u32string& text, std::vector<std::pair<Place, QString>> edits) {
    std::sort(edits.begin(), edits.end(),
              [](const auto& a, const auto& b) { return a.first.begin < b.first.begin; });
    std::u32string out;
    std::size_t at = 0;
    for (const auto& [place, replacement] : edits) {
        out.append(text, at, place.begin - at);
        out += replacement.toStdU32String();
        at = place.end;
    }
    out.append(text, at);
    return out;
}

} // namespace

Guarded guard_numbers(const std::u32string& trimmed) {
    std::vector<Run> runs;
    for (const Place& at : number_runs(trimmed))
        runs.push_back(shape_of(trimmed, at));
    Guarded out;
    std::vector<bool> doubtful(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::size_t j = spaced_groups_end(trimmed, runs, i);
        if (j == i) continue;
        out.doubts.push_back(spaced_doubt(trimmed, runs, i, j));
        std::fill(doubtful.begin() + long(i), doubtful.begin() + long(j), true);
        i = j - 1;
    }
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (!doubtful[i])
            if (auto doubt = run_doubt(trimmed, runs[i])) {
                out.doubts.push_back(*doubt);
                doubtful[i] = true;
            }
    // "." as the decimal point in one number makes it doubtful as thousands in another.
    const auto decimal =
        std::find_if(runs.begin(), runs.end(), [](const Run& r) { return r.dot_decimal; });
    for (std::size_t i = 0; decimal != runs.end() && i < runs.size(); ++i) {
        if (doubtful[i] || !runs[i].dot_grouping) continue;
        const QString note =
            notes::MIXED_POINTS.arg(text_of(trimmed, runs[i].token_at()), read_as(runs[i]),
                                    text_of(trimmed, decimal->token_at()), read_as(*decimal));
        out.doubts.push_back({DoubtKind::MixedPoints, runs[i].token_at(), note,
                              other_reading(runs[i], DoubtKind::MixedPoints)});
        doubtful[i] = true;
    }
    std::sort(out.doubts.begin(), out.doubts.end(),
              [](const Doubt& a, const Doubt& b) { return a.typed.begin < b.typed.begin; });
    if (std::none_of(out.doubts.begin(), out.doubts.end(),
                     [](const Doubt& d) { return !d.other.isEmpty(); }))
        return out;
    std::vector<std::pair<Place, QString>> edits;
    for (const Doubt& doubt : out.doubts)
        if (!doubt.other.isEmpty()) edits.emplace_back(doubt.typed, doubt.other);
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (!doubtful[i] && runs[i].dot_decimal)
            edits.emplace_back(runs[i].token_at(), plain_decimal(runs[i].token));
    out.other_text = rewritten(trimmed, std::move(edits));
    return out;
}

namespace {

// What one stretch of digits, "." and "," (from its first digit, trailing separators left out)
// may raise: the rules above, read off in one pass without building anything.
struct StretchShape {
    bool doubtful = false; // "," before ".", several ",", or a "0" group read as thousands
    bool grouping = false;
    bool decimal = false;
};

StretchShape stretch_shape(QStringView token) {
    qsizetype dots = 0, commas = 0, first_comma = -1, last_dot = -1, first_dot = -1;
    bool threes = true; // every piece after a "." has three digits
    qsizetype piece = 0;
    for (qsizetype i = 0; i < token.size(); ++i) {
        const QChar c = token[i];
        if (c == u'.' || c == u',') {
            if (dots > 0 && piece != 3) threes = false;
            piece = 0;
        } else {
            ++piece;
        }
        if (c == u'.') {
            last_dot = i;
            if (dots++ == 0) first_dot = i;
        } else if (c == u',' && commas++ == 0) {
            first_comma = i;
        }
    }
    threes = threes && dots > 0 && piece == 3 && commas == 0;
    StretchShape shape;
    shape.grouping = dots > 0 && (commas > 0 || threes);
    shape.decimal = dots == 1 && commas == 0 && !threes;
    const bool zero_group = shape.grouping && std::all_of(token.begin(), token.begin() + first_dot,
                                                          [](QChar c) { return c == u'0'; });
    shape.doubtful = commas > 1 || (commas > 0 && first_comma < last_dot) || zero_group;
    return shape;
}

bool is_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// A superset of guard_numbers' runs: the normaliser splits a stretch only after a "," (past a
// name or an exponent), so a doubt in a piece shows in the stretch as a "," before a "." or as
// several ",".
bool may_be_doubtful(QStringView typed) {
    bool grouping = false;
    bool decimal = false;
    qsizetype i = 0;
    while (i < typed.size()) {
        if (!is_digit(typed[i])) {
            const bool after_digit = i > 0 && is_digit(typed[i - 1]);
            const qsizetype spaces = i;
            while (i < typed.size() && is_group_space(typed[i].unicode()))
                ++i;
            // digit groups split by spaces
            if (after_digit && i > spaces && i < typed.size() && is_digit(typed[i])) return true;
            if (i == spaces) ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < typed.size() && (is_digit(typed[i]) || typed[i] == u'.' || typed[i] == u','))
            ++i;
        qsizetype end = i;
        while (end > begin && !is_digit(typed[end - 1]))
            --end;
        const StretchShape shape = stretch_shape(typed.sliced(begin, end - begin));
        grouping = grouping || shape.grouping;
        decimal = decimal || shape.decimal;
        if (shape.doubtful || (grouping && decimal)) return true;
    }
    return false;
}

} // namespace velkor
