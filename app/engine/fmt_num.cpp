#include "fmt_num.h"

#include "evaluation_error.h"
#include "exact_real.h"
#include "messages.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace velkor {

namespace {

// The length of plain decimal text in Turkish notation.
std::size_t turkish_length(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const auto point = std::min(text.find('.'), text.size());
    return (negative ? 1 : 0) + text.size() + (point == 0 ? 0 : (point - 1) / 3);
}

// "-1234567.5" -> "-1.234.567,5", written at `put` (turkish_length units).
template <class Char> void write_turkish(std::string_view text, Char* put) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const auto point = std::min(text.find('.'), text.size());
    const std::size_t dots = point == 0 ? 0 : (point - 1) / 3;
    if (negative) *put++ = Char('-');
    // The first group may be short; every later one is a dot and three digits.
    const std::size_t first = point == 0 ? 0 : point - 3 * dots;
    put = std::copy(text.begin(), text.begin() + std::ptrdiff_t(first), put);
    for (std::size_t i = first; i < point; i += 3) {
        put[0] = Char('.');
        put[1] = Char(text[i]);
        put[2] = Char(text[i + 1]);
        put[3] = Char(text[i + 2]);
        put += 4;
    }
    if (point < text.size()) {
        *put++ = Char(',');
        std::copy(text.begin() + std::ptrdiff_t(point) + 1, text.end(), put);
    }
}

} // namespace

QString turkish_notation(std::string_view text) {
    // Sized once and filled: appending one character at a time regrows the string.
    QString out(qsizetype(turkish_length(text)), Qt::Uninitialized);
    write_turkish(text, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

namespace {

// x as a decimal of at most `precision` significant digits that reads back as x, found by
// scaling: m / 10^k, both exact doubles, is correctly rounded, so when it gives x back, m·10^-k
// is the one decimal that short lying within half a unit of x's last bit, and therefore x's
// rounding to `precision` digits. Nothing when no such decimal exists (1/3). A few products,
// where the general conversion costs hundreds of instructions.
// Written into `out` (48 characters), its length returned; 0 when there is none.
std::size_t short_decimal(double x, int precision, char* out) {
    static constexpr std::array<double, 19> POWERS = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                      1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                      1e14, 1e15, 1e16, 1e17, 1e18};
    const double limit = precision >= 0 && std::size_t(precision) < POWERS.size()
                             ? POWERS[std::size_t(precision)]
                             : std::pow(10.0, precision);
    // Up to 10^18 the scale is an exact double and fits a word. While x·10^k is at most a half
    // its nearest whole is 0, which is not x: those scales are passed over at once.
    int k = 0;
    double scale = 1;
    const double magnitude = std::fabs(x);
    for (; k <= 18 && magnitude * scale <= 0.5; ++k)
        scale *= 10;
    for (; k <= 18; ++k, scale *= 10) {
        const double m = std::nearbyint(x * scale);
        if (std::fabs(m) >= limit) return 0;
        if (m / scale != x) continue;
        const auto digits = std::int64_t(std::fabs(m));
        const auto unit = std::int64_t(scale);
        char* end = out;
        if (x < 0) *end++ = '-';
        end = std::to_chars(end, out + 48, digits / unit).ptr;
        if (k > 0) {
            *end++ = '.';
            const auto fraction = digits % unit;
            for (std::int64_t place = unit / 10; place > 0; place /= 10)
                *end++ = char('0' + fraction / place % 10);
        }
        return std::size_t(end - out);
    }
    return 0;
}

// plain_real's quick forms into `out` (48 characters): a whole number below 2^62, a short
// decimal. Its length, or 0 when x needs the general forms.
std::size_t quick_plain_real(double x, int precision, char* out) {
    const double nearest = std::nearbyint(x);
    if (std::fabs(x - nearest) < 1e-12) {
        if (std::fabs(nearest) >= 0x1p62) return 0;
        return std::size_t(std::to_chars(out, out + 48, std::int64_t(nearest)).ptr - out);
    }
    return short_decimal(x, precision, out);
}

// What a real shows, before the Turkish notation: "-1234.5", "inf".
std::string plain_real(double x, int precision) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    char quick[48];
    if (const std::size_t n = quick_plain_real(x, precision, quick)) return {quick, n};
    if (std::fabs(x - std::nearbyint(x)) < 1e-12)
        return whole_of_integral(std::nearbyint(x)).get_str();
    std::string rounded = positional(significant_digits(x, precision));
    // No fractional digit survived the rounding: show the digits that read back as x.
    if (rounded.find('.') == std::string::npos) return positional(shortest_digits(x));
    return rounded;
}

// The exact decimal digits of n ("-" when negative); fails past MAX_DISPLAY_DIGITS.
Outcome<std::string> whole_digits(const mpz_class& n) {
    // sizeinbase may overshoot by one; the exact count decides at the border.
    if (mpz_sizeinbase(n.get_mpz_t(), 10) > MAX_DISPLAY_DIGITS + 1)
        return Failure{messages::DIGIT_LIMIT};
    std::string digits = n.get_str();
    if (digits.size() - (sgn(n) < 0 ? 1 : 0) > MAX_DISPLAY_DIGITS)
        return Failure{messages::DIGIT_LIMIT};
    return digits;
}

// The decimal digits of a whole number below 2^128 ("-" when negative) into `out` (48
// characters), by machine divisions where GMP's conversion costs several times more (n! for n
// up to 34 is such); the length written.
std::size_t two_limb_digits(const mpz_class& n, char* out) {
    static_assert(GMP_LIMB_BITS == 64);
    __extension__ using Magnitude = unsigned __int128;
    const mpz_srcptr z = n.get_mpz_t();
    Magnitude magnitude = mpz_getlimbn(z, 0);
    if (mpz_size(z) > 1) magnitude |= Magnitude{mpz_getlimbn(z, 1)} << 64;
    constexpr std::uint64_t TEN_TO_19 = 10'000'000'000'000'000'000ULL;
    char* end = out;
    if (sgn(n) < 0) *end++ = '-';
    // Below 2^128 a number has at most three pieces of 19 digits, the first below 10^1.
    std::uint64_t pieces[3];
    int count = 0;
    do {
        pieces[count++] = static_cast<std::uint64_t>(magnitude % TEN_TO_19);
        magnitude /= TEN_TO_19;
    } while (magnitude != 0);
    end = std::to_chars(end, out + 48, pieces[count - 1]).ptr;
    for (int i = count - 2; i >= 0; --i) {
        std::uint64_t piece = pieces[i];
        for (int d = 18; d >= 0; --d, piece /= 10)
            end[d] = char('0' + piece % 10);
        end += 19;
    }
    return std::size_t(end - out);
}

} // namespace

namespace {

// The display text of `value` handed to `give` as plain text, with whether it takes the Turkish
// notation (a whole number beyond the double range and inf or nan do not); what `give` returns,
// or the failure.
template <class Write>
auto format_with(const Value& value, int precision, Write&& give)
    -> Outcome<decltype(give("", true))> {
    if (value.is_real()) {
        const double x = value.real();
        if (!std::isfinite(x)) return give(plain_real(x, precision), false);
        char quick[48];
        if (const std::size_t n = quick_plain_real(x, precision, quick))
            return give(std::string_view(quick, n), true);
        return give(plain_real(x, precision), true);
    }
    if (value.is_word()) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value.word()).ptr;
        return give(std::string_view(digits, std::size_t(end - digits)), true);
    }
    const WholeView whole(value);
    // Below 1024 bits a whole number is within the double range; at it, rounding may pass it.
    const std::size_t bits = bit_length(whole);
    if (bits < 128) {
        char digits[48];
        return give(std::string_view(digits, two_limb_digits(whole, digits)), true);
    }
    if (bits < 1000) {
        char digits[320]; // 1000 bits have at most 302 digits, a sign and the end
        mpz_get_str(digits, 10, whole.get_mpz_t());
        return give(std::string_view(digits), true);
    }
    auto digits = whole_digits(whole);
    if (!digits) return digits.failure();
    return give(*digits, bits < 1024 || nearest_double(whole));
}

} // namespace

Outcome<QString> format_number(const Value& value, int precision) {
    return format_with(value, precision, [](std::string_view plain, bool turkish) {
        return turkish ? turkish_notation(plain)
                       : QString::fromLatin1(plain.data(), qsizetype(plain.size()));
    });
}

std::optional<Failure> append_number(const Value& value, std::string& out, int precision) {
    // The text is ASCII, so its UTF-8 is the text itself: no QString is built.
    const auto appended = format_with(value, precision, [&](std::string_view plain, bool turkish) {
        const std::size_t at = out.size();
        if (!turkish) {
            out += plain;
            return true;
        }
        out.resize(at + turkish_length(plain));
        write_turkish(plain, out.data() + at);
        return true;
    });
    if (!appended) return appended.failure();
    return std::nullopt;
}

QString fmt_num(const Value& value, int precision) {
    auto text = format_number(value, precision);
    if (!text) throw EvaluationError(text.failure().message);
    return *std::move(text);
}

QString plain_number(const Value& value, int precision) {
    if (value.is_word()) return QString::number(value.word());
    if (value.is_whole()) return QString::fromStdString(value.whole().get().get_str());
    return QString::fromStdString(plain_real(value.real(), precision));
}

QString scientific_turkish(const DecimalDigits& d) {
    static constexpr char16_t SUPERSCRIPTS[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += QLatin1Char(d.digits[0]);
    const std::string_view rest = std::string_view(d.digits).substr(1);
    const auto kept = rest.find_last_not_of('0') + 1; // trailing zeros say nothing
    if (kept > 0) out += u',' + QString::fromLatin1(rest.data(), qsizetype(kept));
    out += QStringLiteral("·10");
    if (d.exponent < 0) out += u'⁻';
    for (const char c : std::to_string(std::abs(d.exponent)))
        out += QChar(SUPERSCRIPTS[c - '0']);
    return out;
}

QString shortest_turkish(double x) {
    if (!std::isfinite(x)) return QString::fromStdString(plain_real(x, 12));
    if (x == 0) return QStringLiteral("0");
    const DecimalDigits d = shortest_digits(x);
    const double magnitude = std::fabs(x);
    if (magnitude >= 1e-6 && magnitude <= 1e15) return turkish_notation(positional(d));
    return scientific_turkish(d);
}

} // namespace velkor
