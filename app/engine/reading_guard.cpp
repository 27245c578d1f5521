#include "reading_guard.h"

#include "characters.h"
#include "fmt_num.h"
#include "messages.h"
#include "normalizer.h"

#include <algorithm>
#include <array>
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
    bool zero = false;         // only zeros: the same value however its separators read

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
    if (dot == std::string_view::npos) return false;
    std::string pieces(1, '0'); // the first piece stands for any digits
    pieces += token.substr(dot);
    return groups_of_three(pieces, '.');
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
    run.zero = run.token.find_first_not_of("0.,") == std::string::npos;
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
    case DoubtKind::GroupedExponent: // these three are found apart, with their readings
    case DoubtKind::PercentDigits:
    case DoubtKind::PercentOfSum:
        break;
    }
    return {};
}

std::optional<Doubt> run_doubt(const std::u32string& text, const Run& run) {
    std::optional<DoubtKind> kind;
    QString note;
    if (run.zero) return std::nullopt;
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

std::size_t skip_blanks(const std::u32string& text, std::size_t i) {
    while (i < text.size() && is_blank(text[i]))
        ++i;
    return i;
}
// Past the white space before `i`, backwards: one past the last other character.
std::size_t skip_blanks_back(const std::u32string& text, std::size_t i) {
    while (i > 0 && is_blank(text[i - 1]))
        --i;
    return i;
}

// 6.022e23: a "." read as thousands right before an exponent (6022·10²³).
std::optional<Doubt> exponent_doubt(const std::u32string& text, const Run& run) {
    const std::size_t e = run.at.end;
    if (!run.dot_grouping || run.zero || run.commas > 0 || e != run.token_at().end)
        return std::nullopt;
    const std::size_t end = exponent_end(e, text.size(), [&](std::size_t k) { return text[k]; });
    if (end == e) return std::nullopt;
    const Place at{run.at.begin, end};
    const QString exponent = text_of(text, {e, end});
    std::string other = run.token;
    std::replace(other.begin(), other.end(), '.', ',');
    return Doubt{
        DoubtKind::GroupedExponent, at,
        notes::GROUPED_EXPONENT.arg(text_of(text, at),
                                    QString::fromStdString(normalize_number(run.token)) + exponent),
        run.dots == 1 ? QString::fromStdString(other) + exponent : QString()};
}

// 50%3: a "%" after a number, right before digits it joins (50 × 0,01 and 3: 50 × 13).
std::optional<Doubt> percent_digits_doubt(const std::u32string& text, const std::vector<Run>& runs,
                                          const PercentSign& sign) {
    const std::size_t digits = sign.at + 1;
    if (sign.before_number || digits >= text.size() || !is_ascii_digit(text[digits]))
        return std::nullopt;
    const auto before = std::find_if(runs.begin(), runs.end(),
                                     [&](const Run& r) { return r.token_at().end == sign.at; });
    if (before == runs.end()) return std::nullopt;
    std::size_t end = digits;
    while (end < text.size() &&
           (is_ascii_digit(text[end]) || text[end] == U'.' || text[end] == U','))
        ++end;
    while (!is_ascii_digit(text[end - 1]))
        --end;
    const Place at{before->at.begin, end};
    const std::string joined = "0.01" + text_of(text, {digits, end}).toStdString();
    const QString read =
        read_as(*before) + QStringLiteral(" × ") + turkish_notation(normalize_number(joined));
    return Doubt{DoubtKind::PercentDigits,
                 at,
                 notes::PERCENT_DIGITS_READ + text_of(text, at) + QStringLiteral(" → ") + read +
                     notes::PERCENT_DIGITS_NOTE,
                 {}};
}

// A plain decimal divided by 100, in Turkish notation: "18" is 0,18, "12.5" 0,125.
QString hundredth(const std::string& plain) {
    const auto point = std::min(plain.find('.'), plain.size());
    std::string whole = std::string(3, '0') + plain.substr(0, point);
    std::string fraction = whole.substr(whole.size() - 2) +
                           (point < plain.size() ? plain.substr(point + 1) : std::string());
    whole.resize(whole.size() - 2);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return turkish_notation(fraction.empty() ? whole : whole + '.' + fraction);
}

// A normalised number ("1", "1.00", "001") whose value is one.
bool is_one(const std::string& number) {
    const auto one = number.find_first_not_of('0');
    if (one == std::string::npos || number[one] != '1') return false;
    const std::string_view rest = std::string_view(number).substr(one + 1);
    return rest.empty() || (rest[0] == '.' && rest.find_first_not_of('0', 1) == rest.npos);
}

// 1.250+18% or 1.250+%18: a percentage added to or taken from the number before it, where
// most calculators read 1.250 + 1.250 × 18%. Only a number standing alone before the sign
// (at the start, after "(" or an argument's ","), and a percentage that ends its operand.
std::optional<Doubt> percent_of_sum_doubt(const std::u32string& text, const Run& number,
                                          const Run& percent,
                                          const std::vector<PercentSign>& signs) {
    const std::size_t before = skip_blanks_back(text, number.at.begin);
    if ((before > 0 && text[before - 1] != U'(' && text[before - 1] != U',') ||
        number.at.end != number.token_at().end)
        return std::nullopt;
    const std::size_t op = skip_blanks(text, number.at.end);
    if (op >= text.size() || !is_sign(text[op])) return std::nullopt;
    const std::size_t from = skip_blanks(text, op + 1);
    const auto sign_at = [&](std::size_t at, bool before_number) {
        return std::any_of(signs.begin(), signs.end(), [&](const PercentSign& s) {
            return s.at == at && s.before_number == before_number &&
                   (!before_number || s.number.end == percent.token_at().end);
        });
    };
    std::size_t end = 0;
    if (from == percent.at.begin && percent.at.end == percent.token_at().end) {
        const std::size_t after = skip_blanks(text, percent.at.end);
        if (after < text.size() && text[after] == U'%' && sign_at(after, false)) end = after + 1;
    } else if (from < text.size() && text[from] == U'%' && sign_at(from, true)) {
        end = percent.token_at().end;
    }
    const std::size_t next = skip_blanks(text, end);
    if (end == 0 ||
        (next < text.size() && text[next] != U')' && text[next] != U',' && !is_sign(text[next])))
        return std::nullopt;
    // n + n × p is n + p only when n is 1 or p is 0: 1000*(1+%18) reads the same both ways.
    if (is_one(normalize_number(number.token)) || percent.zero) return std::nullopt;
    const Place at{number.at.begin, end};
    const QString typed_number = text_of(text, number.token_at());
    const bool plus = text[op] == U'+';
    const QString read = read_as(number) + (plus ? QStringLiteral(" + ") : QStringLiteral(" − ")) +
                         hundredth(normalize_number(percent.token));
    const QString& note = plus ? notes::PERCENT_OF_SUM : notes::PERCENT_OF_DIFFERENCE;
    return Doubt{DoubtKind::PercentOfSum, at, note.arg(text_of(text, at), read),
                 typed_number + QChar(text[op]) + typed_number + QStringLiteral("×") +
                     text_of(text, {from, end})};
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

// What the passes share: the text, its runs and "%" signs, and the doubts found so far.
struct Guard {
    const std::u32string& text;
    const std::vector<PercentSign>& signs;
    std::vector<Run> runs;
    std::vector<bool> doubtful; // of each run: a doubt names it, and no later pass looks at it
    std::vector<Doubt> doubts;

    void add(Doubt doubt, std::size_t from, std::size_t to) {
        doubts.push_back(std::move(doubt));
        std::fill(doubtful.begin() + long(from), doubtful.begin() + long(to), true);
    }
};

// 1 000 000: digit groups split by spaces, one doubt for the whole number.
void spaced_groups_pass(Guard& guard) {
    for (std::size_t i = 0; i < guard.runs.size(); ++i) {
        const std::size_t j = spaced_groups_end(guard.text, guard.runs, i);
        if (j == i) continue;
        guard.add(spaced_doubt(guard.text, guard.runs, i, j), i, j);
        i = j - 1;
    }
}

// Each run's own separators: 1,111.29, 1,234,567, 0.125.
void separators_pass(Guard& guard) {
    for (std::size_t i = 0; i < guard.runs.size(); ++i)
        if (!guard.doubtful[i])
            if (auto doubt = run_doubt(guard.text, guard.runs[i])) guard.add(*doubt, i, i + 1);
}

void exponent_pass(Guard& guard) {
    for (std::size_t i = 0; i < guard.runs.size(); ++i)
        if (!guard.doubtful[i])
            if (auto doubt = exponent_doubt(guard.text, guard.runs[i])) guard.add(*doubt, i, i + 1);
}

// "." as the decimal point in one number makes it doubtful as thousands in another.
void mixed_points_pass(Guard& guard) {
    const std::vector<Run>& runs = guard.runs;
    const auto decimal =
        std::find_if(runs.begin(), runs.end(), [](const Run& r) { return r.dot_decimal; });
    for (std::size_t i = 0; decimal != runs.end() && i < runs.size(); ++i) {
        if (guard.doubtful[i] || !runs[i].dot_grouping || runs[i].zero) continue;
        const QString note =
            notes::MIXED_POINTS.arg(text_of(guard.text, runs[i].token_at()), read_as(runs[i]),
                                    text_of(guard.text, decimal->token_at()), read_as(*decimal));
        guard.add({DoubtKind::MixedPoints, runs[i].token_at(), note,
                   other_reading(runs[i], DoubtKind::MixedPoints)},
                  i, i + 1);
    }
}

// A "%" joined to the digits after it names no run: the number before it may raise more.
void percent_digits_pass(Guard& guard) {
    for (const PercentSign& sign : guard.signs)
        if (auto doubt = percent_digits_doubt(guard.text, guard.runs, sign))
            guard.doubts.push_back(*doubt);
}

void percent_of_sum_pass(Guard& guard) {
    for (std::size_t i = 0; i + 1 < guard.runs.size(); ++i)
        if (!guard.doubtful[i] && !guard.doubtful[i + 1])
            if (auto doubt =
                    percent_of_sum_doubt(guard.text, guard.runs[i], guard.runs[i + 1], guard.signs))
                guard.add(*doubt, i, i + 2);
}

// In their order of precedence: a run one pass names is left alone by the passes after it.
constexpr std::array<void (*)(Guard&), 6> GUARD_PASSES = {
    spaced_groups_pass, separators_pass,     exponent_pass,
    mixed_points_pass,  percent_digits_pass, percent_of_sum_pass,
};

// Every doubt that has another reading put in its place, and every "." decimal point that no
// doubt names written as ",".
std::u32string other_text(const Guard& guard) {
    std::vector<std::pair<Place, QString>> edits;
    for (const Doubt& doubt : guard.doubts)
        if (!doubt.other.isEmpty()) edits.emplace_back(doubt.typed, doubt.other);
    for (std::size_t i = 0; i < guard.runs.size(); ++i)
        if (!guard.doubtful[i] && guard.runs[i].dot_decimal)
            edits.emplace_back(guard.runs[i].token_at(), plain_decimal(guard.runs[i].token));
    return rewritten(guard.text, std::move(edits));
}

} // namespace

Guarded guard_numbers(const Source& source) {
    Guard guard{source.typed, source.percent_signs, {}, {}, {}};
    // The "0.01" a "%" becomes is no number of the typed text.
    for (const Place& at : source.runs)
        if (is_ascii_digit(source.typed[at.begin]))
            guard.runs.push_back(shape_of(source.typed, at));
    guard.doubtful.resize(guard.runs.size());
    for (const auto pass : GUARD_PASSES)
        pass(guard);
    std::sort(guard.doubts.begin(), guard.doubts.end(),
              [](const Doubt& a, const Doubt& b) { return a.typed.begin < b.typed.begin; });
    Guarded out;
    if (std::any_of(guard.doubts.begin(), guard.doubts.end(),
                    [](const Doubt& d) { return !d.other.isEmpty(); }))
        out.other_text = other_text(guard);
    out.doubts = std::move(guard.doubts);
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
    bool percent = false; // a "%", and a "+" or "-": a percentage may be added to a number
    bool sign = false;
    qsizetype i = 0;
    while (i < typed.size()) {
        const QChar c = typed[i];
        if (c == u'%') {
            if (i + 1 < typed.size() && is_digit(typed[i + 1])) return true; // "50%3"
            percent = true;
        }
        sign = sign || c == u'+' || c == u'-' || c == u'\u2212';
        if (percent && sign) return true;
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
        // "6.022e23": thousands before an exponent
        if (shape.grouping && end == i && i < typed.size() &&
            (typed[i] == u'e' || typed[i] == u'E'))
            return true;
        grouping = grouping || shape.grouping;
        decimal = decimal || shape.decimal;
        if (shape.doubtful || (grouping && decimal)) return true;
    }
    return false;
}

} // namespace velkor
