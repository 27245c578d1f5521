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

// Where plain decimal text has its point, or its length: a short text is scanned here, a long
// one (many digits, no point) by memchr.
std::size_t point_in(std::string_view text) {
    if (text.size() > 16) return std::min(text.find('.'), text.size());
    std::size_t i = 0;
    while (i < text.size() && text[i] != '.')
        ++i;
    return i;
}

// The length of plain decimal text in Turkish notation.
std::size_t turkish_length(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const std::size_t point = point_in(text);
    return (negative ? 1 : 0) + text.size() + (point == 0 ? 0 : (point - 1) / 3);
}

// "-1234567.5" -> "-1.234.567,5", written at `put` (turkish_length units); the end written.
template <class Char> Char* write_turkish(std::string_view text, Char* put) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const std::size_t point = point_in(text);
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
        put = std::copy(text.begin() + std::ptrdiff_t(point) + 1, text.end(), put);
    }
    return put;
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
        const double m = nearest_whole(x * scale);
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

} // namespace

std::size_t quick_plain_real(double x, int precision, char* out) {
    const double nearest = nearest_whole(x);
    if (std::fabs(x - nearest) < 1e-12) {
        if (std::fabs(nearest) >= 0x1p62) return 0;
        return std::size_t(std::to_chars(out, out + 48, std::int64_t(nearest)).ptr - out);
    }
    return short_decimal(x, precision, out);
}

std::string plain_real_by_rules(double x, int precision) {
    if (std::fabs(x - std::nearbyint(x)) < 1e-12)
        return whole_of_integral(std::nearbyint(x)).get_str();
    std::string rounded = positional(significant_digits(x, precision));
    // No fractional digit survived the rounding: show the digits that read back as x.
    if (rounded.find('.') == std::string::npos) return positional(shortest_digits(x));
    return rounded;
}

namespace {

// What a real shows, before the Turkish notation: "-1234.5", "inf".
std::string plain_real(double x, int precision) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    char quick[48];
    if (const std::size_t n = quick_plain_real(x, precision, quick)) return {quick, n};
    return plain_real_by_rules(x, precision);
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

constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

// A word's digits grouped in threes, as turkish_notation groups them, written from the right.
void append_grouped_word(std::int64_t n, std::string& out) {
    char room[32];
    char* const end = room + sizeof room;
    char* put = end;
    std::uint64_t magnitude = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
    for (; magnitude >= 1000; magnitude /= 1000) {
        const auto group = unsigned(magnitude % 1000);
        put -= 4;
        put[0] = '.';
        put[1] = char('0' + group / 100);
        put[2] = DIGIT_PAIRS[2 * (group % 100)];
        put[3] = DIGIT_PAIRS[2 * (group % 100) + 1];
    }
    do {
        *--put = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) *--put = '-';
    out.append(put, std::size_t(end - put));
}

// The decimal digits of a whole number below 2^128 ("-" when negative) into `out` (48
// characters), by machine divisions where GMP's conversion costs several times more (n! for n
// up to 34 is such); the length written.
std::size_t two_limb_digits(const mpz_class& n, char* out) {
    static_assert(GMP_LIMB_BITS == 64);
    __extension__ using Magnitude = unsigned __int128;
    const mpz_srcptr z = n.get_mpz_t();
    const std::uint64_t low = mpz_getlimbn(z, 0);
    char* end = out;
    if (sgn(n) < 0) *end++ = '-';
    if (mpz_size(z) <= 1) return std::size_t(std::to_chars(end, out + 48, low).ptr - out);
    constexpr std::uint64_t TEN_TO_19 = 10'000'000'000'000'000'000ULL;
    // Below 2^128 a number has at most three pieces of 19 digits, the first below 10^1; once
    // the rest fits a word, word divisions (not the 128-bit helpers) split it.
    Magnitude magnitude = Magnitude{mpz_getlimbn(z, 1)} << 64 | low;
    std::uint64_t pieces[3];
    int count = 0;
    while (magnitude >> 64 != 0) {
        const Magnitude quotient = magnitude / TEN_TO_19;
        pieces[count++] = static_cast<std::uint64_t>(magnitude - quotient * TEN_TO_19);
        magnitude = quotient;
    }
    for (auto rest = static_cast<std::uint64_t>(magnitude);; rest /= TEN_TO_19) {
        pieces[count++] = rest % TEN_TO_19;
        if (rest < TEN_TO_19) break;
    }
    end = std::to_chars(end, out + 48, pieces[count - 1]).ptr;
    for (int i = count - 2; i >= 0; --i) {
        // 19 digits with their leading zeros: written from the right, two at a time.
        std::uint64_t piece = pieces[i];
        for (int d = 17; d >= 1; d -= 2, piece /= 100) {
            const char* pair = DIGIT_PAIRS + 2 * (piece % 100);
            end[d] = pair[0];
            end[d + 1] = pair[1];
        }
        end[0] = char('0' + piece);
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
        return give(plain_real_by_rules(x, precision), true);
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
    if (value.is_word()) {
        append_grouped_word(value.word(), out); // the commonest answer
        return std::nullopt;
    }
    // The text is ASCII, so its UTF-8 is the text itself: no QString is built.
    const auto appended = format_with(value, precision, [&](std::string_view plain, bool turkish) {
        if (!turkish) {
            out += plain;
        } else if (char room[96]; plain.size() <= 64) {
            // Most texts: written on the stack and appended, the string grown once.
            out.append(room, std::size_t(write_turkish(plain, room) - room));
        } else {
            const std::size_t at = out.size();
            out.resize(at + turkish_length(plain));
            write_turkish(plain, out.data() + at);
        }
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
