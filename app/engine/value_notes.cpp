#include "value_notes.h"

#include "exact_rational.h"
#include "exact_real.h"
#include "fmt_num.h"
#include "messages.h"
#include "normalizer.h"
#include "parser.h"
#include "safe_calculator.h"

#include <charconv>
#include <cmath>

namespace velkor {
namespace {

// Significant digits an exact value that does not end is written with, before "…".
constexpr std::size_t EXACT_DIGITS = 30;
// Terminating values are written whole up to this many significant digits.
constexpr std::size_t MOST_EXACT_DIGITS = 60;

std::size_t decimal_digits(const mpz_class& n) {
    return n.get_str().size() - (sgn(n) < 0 ? 1 : 0);
}

// The exponent e with 10^e <= |q| < 10^(e+1), q != 0. From the digits, 10^(e-1) < |q| <
// 10^(e+1): the estimate is right or one too high.
long decimal_exponent(const mpq_class& q) {
    const mpz_class num = abs(q.get_num());
    const long e = long(decimal_digits(num)) - long(decimal_digits(q.get_den()));
    const bool below = e >= 0 ? num < q.get_den() * power_of_ten(static_cast<unsigned long>(e))
                              : num * power_of_ten(static_cast<unsigned long>(-e)) < q.get_den();
    return below ? e - 1 : e;
}

// Whether q ends after finitely many decimals: its denominator has no prime but 2 and 5.
std::optional<std::size_t> terminating_digits(const mpq_class& q, long exponent) {
    mpz_class den = q.get_den();
    const auto twos = mpz_scan1(den.get_mpz_t(), 0);
    den >>= twos;
    std::size_t fives = 0;
    while (mpz_divisible_ui_p(den.get_mpz_t(), 5)) {
        den /= 5;
        ++fives;
    }
    if (den != 1) return std::nullopt;
    const long fraction = long(std::max<std::size_t>(twos, fives));
    return std::size_t(std::max(1L, exponent + 1 + fraction));
}

// The exact value: every digit when it ends soon, else 30 digits and "…"; positional from 1e-12
// to 1e30, exponent form beyond.
QString exact_text(const mpq_class& q) {
    if (sgn(q) == 0) return QStringLiteral("0");
    const long e = decimal_exponent(q);
    const auto ends = terminating_digits(q, e);
    const std::size_t count = ends && *ends <= MOST_EXACT_DIGITS ? *ends : EXACT_DIGITS;
    // count significant digits of |q|, cut (not rounded) where they go on
    const long shift = long(count) - 1 - e;
    mpz_class scaled = abs(q.get_num());
    mpz_class den = q.get_den();
    if (shift >= 0)
        scaled *= power_of_ten(static_cast<unsigned long>(shift));
    else
        den *= power_of_ten(static_cast<unsigned long>(-shift));
    mpz_class digits;
    mpz_class rest;
    mpz_tdiv_qr(digits.get_mpz_t(), rest.get_mpz_t(), scaled.get_mpz_t(), den.get_mpz_t());
    const DecimalDigits d{sgn(q) < 0, digits.get_str(), int(e)};
    const QString text =
        e >= -12 && e < 30 ? turkish_notation(positional(d)) : scientific_turkish(d);
    return sgn(rest) == 0 ? text : text + u'…';
}

// The plain text fmt_num shows, as the double it reads back as.
double read_back(const QString& plain) {
    const std::string text = plain.toStdString();
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

bool hides_value(const DisplayResult& shown) {
    const double x = shown.value.real();
    if (!std::isfinite(x)) return false;
    const QString plain = plain_number(shown.value);
    // A whole-looking value beyond 2^53 shows binary noise in its last digits.
    if (std::fabs(x) >= 0x1p53 && !plain.contains(u'.')) return true;
    return read_back(plain) != x;
}

mpq_class exact_of_shown(const DisplayResult& shown) {
    const std::string plain = plain_number(shown.value).toStdString();
    const auto point = plain.find('.');
    if (point == std::string::npos) return mpq_class(mpz_class(plain, 10));
    mpq_class q(mpz_class(plain.substr(0, point) + plain.substr(point + 1), 10));
    q /= power_of_ten(static_cast<unsigned long>(plain.size() - point - 1));
    return q;
}

// Places past these cannot meet a tie in a double's shortest digits.
constexpr long MOST_PLACES = 400;

mpq_class times_power_of_ten(mpq_class q, long e) {
    if (e >= 0)
        q *= power_of_ten(static_cast<unsigned long>(e));
    else
        q /= power_of_ten(static_cast<unsigned long>(-e));
    return q;
}

// The decimal a value is written as: a whole exactly, a real by its shortest digits.
std::optional<mpq_class> written_decimal(const Value& value) {
    if (value.is_whole()) return mpq_class(value.whole().get());
    if (!std::isfinite(value.real())) return std::nullopt;
    const DecimalDigits d = shortest_digits(value.real());
    const mpq_class digits(mpz_class(d.negative ? "-" + d.digits : d.digits, 10));
    return times_power_of_ten(digits, d.exponent + 1 - long(d.digits.size()));
}

// round's x and n, when the whole text is one call of it that evaluates.
std::optional<std::pair<Value, long>> round_call(QStringView typed) {
    if (!typed.contains(u"round") || least_normalized_length(typed) > SafeCalculator::MAX_LENGTH)
        return std::nullopt;
    const std::u32string text = normalize_trimmed(trimmed_code_points(typed));
    const auto tree = parse_expression(text);
    if (!tree) return std::nullopt;
    const Node& call = tree->at(tree->root);
    if (call.kind != NodeKind::Call || call.has_keyword || call.argument_count < 1 ||
        call.argument_count > 2 || tree->at(call.left).kind != NodeKind::Name ||
        tree->name_of(tree->at(call.left)) != u"round")
        return std::nullopt;
    const SafeCalculator calculator;
    WorkBudget budget;
    auto x = calculator._eval_node(*tree, call.first_argument, budget);
    if (!x) return std::nullopt;
    long places = 0;
    if (call.argument_count == 2) {
        const auto n =
            calculator._eval_node(*tree, tree->at(call.first_argument).next_argument, budget);
        if (!n || !n->is_whole() || abs(n->whole().get()) > MOST_PLACES) return std::nullopt;
        places = n->whole().get().get_si();
    }
    return std::pair{*std::move(x), places};
}

} // namespace

std::optional<HalfUp> half_up_rounding(QStringView typed, const Value& shown) {
    const auto call = round_call(typed);
    if (!call) return std::nullopt;
    const auto x = written_decimal(call->first);
    const auto value = written_decimal(shown);
    if (!x || !value) return std::nullopt;
    const long places = call->second;
    // A tie: twice the scaled value is an odd whole number.
    const mpq_class twice = times_power_of_ten(abs(*x), places) * 2;
    if (twice.get_den() != 1 || mpz_even_p(twice.get_num().get_mpz_t())) return std::nullopt;
    const mpz_class away = (twice.get_num() + 1) / 2;
    const mpq_class rounded = times_power_of_ten(mpq_class(sgn(*x) < 0 ? -away : away), -places);
    if (rounded == *value) return std::nullopt;
    // |rounded| is away / 10^places: its digits, with n decimals as kuruş are written ("1,10").
    std::string plain = away.get_str();
    if (places <= 0) plain.append(static_cast<std::size_t>(-places), '0');
    if (shown.is_whole()) // whole: the places were not positive
        return HalfUp{Value(rounded.get_num()), turkish_notation(rounded.get_num().get_str())};
    if (places > 0) {
        const auto width = static_cast<std::size_t>(places);
        if (plain.size() <= width) plain.insert(0, width + 1 - plain.size(), '0');
        plain.insert(plain.size() - width, 1, '.');
    }
    const double magnitude = parse_real_literal(plain);
    if (sgn(rounded) >= 0) return HalfUp{Value(magnitude), turkish_notation(plain)};
    return HalfUp{Value(-magnitude), turkish_notation('-' + plain)};
}

ValueNotes value_notes(QStringView typed, const DisplayResult& shown) {
    ValueNotes notes;
    if (const auto half_up = half_up_rounding(typed, shown.value))
        notes.half_up = notes::HALF_UP + half_up->text;
    if (!shown.value.is_real() || !std::isfinite(shown.value.real())) return notes;
    const auto exact = exact_rational(typed);
    if (exact && *exact == exact_of_shown(shown)) return notes; // 0,1+0,2 shows 0,3: all said
    if (hides_value(shown)) notes.value = notes::VALUE + shortest_turkish(shown.value.real());
    if (exact) notes.exact = notes::EXACT_VALUE + exact_text(*exact);
    return notes;
}

bool shown_as_zero(const DisplayResult& shown) {
    return shown.value.is_real() && shown.value.real() != 0 && shown.text == u"0";
}

} // namespace velkor
