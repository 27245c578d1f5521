// Batch evaluation for scripts, tests and benchmarks: one UTF-8 expression per input line,
// exactly one output line for each. Answers are written once no further complete line is
// waiting, so an interactive caller gets each answer at once and a file is not a write per
// line. A failed read or write ends the run with a message and exit status 1.
#include "display_result.h"
#include "main.h"
#include "messages.h"
#include "safe_calculator.h"

#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view USAGE = "kullanım: velkor_eval [--raw] < ifadeler.txt\n"
                                   "         velkor_eval --help | --version\n";

// Appends the answer to one line, and its line feed, to `out`.
void answer_line(QStringDecoder& decoder, std::string_view line, bool raw, std::string& out) {
    const std::string_view error_prefix = raw ? "error " : "Hata: ";
    // Answers are mostly ASCII: copied as they are, the rest through Qt's encoder.
    const auto append = [&out](const QString& text) {
        const bool ascii =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii) {
            const QByteArray utf8 = text.toUtf8();
            out.append(utf8.constData(), std::size_t(utf8.size()));
            return;
        }
        for (const QChar c : text)
            out += char(c.unicode());
    };
    const QByteArrayView bytes(line.data(), qsizetype(line.size()));
    // ASCII needs no decoding (and has nothing to get wrong).
    const bool ascii =
        std::all_of(line.begin(), line.end(), [](char c) { return (unsigned char)c < 0x80; });
    decoder.resetState();
    QString text = ascii ? QString::fromLatin1(bytes) : decoder(bytes);
    if (!ascii && decoder.hasError()) {
        out += error_prefix;
        append(velkor::messages::INVALID_UTF8);
    } else if (raw) {
        const auto value =
            velkor::SafeCalculator(QStringLiteral("DEG")).try_evaluate(std::move(text));
        if (value) {
            out += value->raw_text();
        } else {
            out += error_prefix;
            append(value.failure().message);
            // A second, tab-separated field: code points [begin, end) of the line.
            if (const auto& place = value.failure().place)
                out += '\t' + std::to_string(place->begin) + ':' + std::to_string(place->end);
        }
    } else {
        // The default output names no place: none is looked for.
        const auto shown = velkor::display_result(std::move(text), QStringLiteral("DEG"), false);
        if (!shown) out += error_prefix;
        append(shown ? shown->text : shown.failure().message);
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
int answer_lines(bool raw) {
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
            answer_line(decoder, line, raw, out);
        }
        pending.erase(0, begin);
        if (n == 0 && !pending.empty()) {
            answer_line(decoder, pending, raw, out);
            pending.clear();
        }
        if (!write_all(out)) return 1;
        out.clear();
        if (n == 0) return 0;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    bool raw = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--raw") {
            raw = true;
        } else if (arg == "--help") {
            return write_all(USAGE) ? 0 : 1;
        } else if (arg == "--version") {
            return write_all("velkor_eval " + velkor::APP_VERSION.toStdString() + '\n') ? 0 : 1;
        } else {
            std::fprintf(stderr, "velkor_eval: bilinmeyen seçenek: %s\n%s", argv[i],
                         std::string(USAGE).c_str());
            return 2;
        }
    }
    return answer_lines(raw);
}
