// Batch evaluation for scripts, tests and benchmarks: one UTF-8 expression per input line,
// exactly one output line for each. Answers are written once no further complete line is
// waiting, so an interactive caller gets each answer at once and a file is not a write per
// line. A failed read or write ends the run with a message and exit status 1.
#include "display_result.h"
#include "main.h"
#include "messages.h"
#include "safe_calculator.h"
#include "turkish_words.h"

#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view USAGE = "kullanım: velkor_eval [--raw | --words] < ifadeler.txt\n"
                                   "         velkor_eval --help | --version\n";

// The default form is the large result line's; --raw is for programs, --words reads the result
// out in Turkish.
enum class Form { Shown, Raw, Words };

// Answers are mostly ASCII: copied as they are, the rest through Qt's encoder.
void append(std::string& out, const QString& text) {
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
        const QByteArray utf8 = text.toUtf8();
        out.append(utf8.constData(), std::size_t(utf8.size()));
        return;
    }
    for (const QChar c : text)
        out += char(c.unicode());
}

void append_raw(QString text, std::string& out) {
    const auto value = velkor::SafeCalculator(QStringLiteral("DEG")).try_evaluate(std::move(text));
    if (value) {
        out += value->raw_text();
        return;
    }
    out += "error ";
    append(out, value.failure().message);
    // A second, tab-separated field: code points [begin, end) of the line.
    if (const auto& place = value.failure().place)
        out += '\t' + std::to_string(place->begin) + ':' + std::to_string(place->end);
}

void append_shown(QString text, Form form, std::string& out) {
    // These forms name no place: none is looked for.
    const auto shown = velkor::display_result(std::move(text), QStringLiteral("DEG"), false);
    if (!shown) {
        out += "Hata: ";
        append(out, shown.failure().message);
    } else if (form == Form::Words) {
        const auto words = velkor::number_in_words(shown->value);
        if (!words) out += "Hata: ";
        append(out, words.value_or(velkor::messages::NO_WORDS));
    } else {
        append(out, shown->text);
    }
}

// Appends the answer to one line, and its line feed, to `out`.
void answer_line(QStringDecoder& decoder, std::string_view line, Form form, std::string& out) {
    const QByteArrayView bytes(line.data(), qsizetype(line.size()));
    // ASCII needs no decoding (and has nothing to get wrong).
    const bool ascii =
        std::all_of(line.begin(), line.end(), [](char c) { return (unsigned char)c < 0x80; });
    decoder.resetState();
    QString text = ascii ? QString::fromLatin1(bytes) : decoder(bytes);
    if (!ascii && decoder.hasError()) {
        out += form == Form::Raw ? "error " : "Hata: ";
        append(out, velkor::messages::INVALID_UTF8);
    } else if (form == Form::Raw) {
        append_raw(std::move(text), out);
    } else {
        append_shown(std::move(text), form, out);
    }
    out += '\n';
}

void complain(const char* what) {
    std::fprintf(stderr, "velkor_eval: %s: %s\n", what, std::strerror(errno));
}

bool write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            complain("yazılamadı");
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Reads standard input to its end, answering each line. Lines end at LF, a CR just before it
// belongs to the ending; a byte-order mark is skipped at the very start of the input only.
int answer_lines(Form form) {
    std::string pending;
    std::string out;
    bool first = true;
    char buffer[1 << 16];
    // A mark inside the input is a character like any other (only the first is skipped).
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            complain("okunamadı");
            return 1;
        }
        // Grow by a quarter, not double: an absurd line is held once, with little to spare.
        if (pending.capacity() < pending.size() + std::size_t(n))
            pending.reserve((pending.size() + std::size_t(n)) * 5 / 4);
        pending.append(buffer, std::size_t(n));
        if (first && (n == 0 || pending.size() >= 3)) {
            if (pending.starts_with("\xEF\xBB\xBF")) pending.erase(0, 3);
            first = false;
        }
        std::size_t begin = 0;
        for (std::size_t end; (end = pending.find('\n', begin)) != std::string::npos;
             begin = end + 1) {
            std::string_view line(pending.data() + begin, end - begin);
            if (line.ends_with('\r')) line.remove_suffix(1);
            answer_line(decoder, line, form, out);
        }
        pending.erase(0, begin);
        if (n == 0 && !pending.empty()) {
            answer_line(decoder, pending, form, out);
            pending.clear();
        }
        if (!write_all(out)) return 1;
        out.clear();
        if (n == 0) return 0;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    std::optional<Form> form;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") return write_all(USAGE) ? 0 : 1;
        if (arg == "--version")
            return write_all("velkor_eval " + velkor::APP_VERSION.toStdString() + '\n') ? 0 : 1;
        const std::optional<Form> chosen = arg == "--raw"     ? std::optional(Form::Raw)
                                           : arg == "--words" ? std::optional(Form::Words)
                                                              : std::nullopt;
        if (!chosen || (form && form != chosen)) {
            std::fprintf(stderr, "velkor_eval: %s: %s\n%s",
                         chosen ? "bu seçenekler birlikte kullanılamaz" : "bilinmeyen seçenek",
                         argv[i], std::string(USAGE).c_str());
            return 2;
        }
        form = chosen;
    }
    return answer_lines(form.value_or(Form::Shown));
}
