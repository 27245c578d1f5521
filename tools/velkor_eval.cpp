// Batch evaluation for scripts, tests and benchmarks: one UTF-8 expression per input line,
// exactly one output line for each. Answers are written once no further complete line is
// waiting, so an interactive caller gets each answer at once and a file is not a write per
// line. A failed read or write ends the run with a message and exit status 1.
#include "display_result.h"
#include "identity.h"
#include "input_lines.h"
#include "messages.h"
#include "safe_calculator.h"
#include "system_failure.h"
#include "turkish_words.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gmp.h>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view USAGE = "kullanım: velkor_eval [--raw | --words] < ifadeler.txt\n"
                                   "         velkor_eval --help | --version\n";

// The default form is the large result line's; --raw is for programs, --words reads the result
// out in Turkish.
enum class Form { Shown, Raw, Words };

// Answers are mostly ASCII and the messages Turkish letters of the BMP: those are encoded here
// (Qt's encoder costs an allocation a line), a surrogate through Qt's encoder.
void append(std::string& out, const QString& text) {
    const std::size_t at = out.size();
    out.resize(at + 3 * std::size_t(text.size()));
    char* to = out.data() + at;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            *to++ = char(c);
        } else if (c < 0x800) {
            *to++ = char(0xC0 | (c >> 6));
            *to++ = char(0x80 | (c & 0x3F));
        } else if (!ch.isSurrogate()) {
            *to++ = char(0xE0 | (c >> 12));
            *to++ = char(0x80 | ((c >> 6) & 0x3F));
            *to++ = char(0x80 | (c & 0x3F));
        } else {
            out.resize(at);
            const QByteArray utf8 = text.toUtf8();
            out.append(utf8.constData(), std::size_t(utf8.size()));
            return;
        }
    }
    out.resize(std::size_t(to - out.data()));
}

// The latest failures' messages and their UTF-8: the failing lines of a run share a handful of
// messages, and finding one here costs less than encoding it again.
class RecentMessages {
public:
    void append_to(std::string& out, const QString& message) {
        for (const Entry& entry : entries_)
            if (entry.text.size() == message.size() && entry.text == message) {
                out += entry.bytes;
                return;
            }
        Entry& entry = entries_[next_++ % entries_.size()];
        entry.text = message;
        entry.bytes.clear();
        append(entry.bytes, message);
        out += entry.bytes;
    }

private:
    struct Entry {
        QString text;
        std::string bytes;
    };
    std::array<Entry, 8> entries_;
    std::size_t next_ = 0;
};

void append_raw(QString text, RecentMessages& last, std::string& out) {
    const auto value = velkor::SafeCalculator(QStringLiteral("DEG")).try_evaluate(std::move(text));
    if (value) {
        out += value->raw_text();
        return;
    }
    out += "error ";
    last.append_to(out, value.failure().message);
    // A second, tab-separated field: code points [begin, end) of the line.
    if (const auto& place = value.failure().place)
        out += '\t' + std::to_string(place->begin) + ':' + std::to_string(place->end);
}

void append_shown(QString text, Form form, RecentMessages& last, std::string& out) {
    // These forms name no place: none is looked for.
    if (form == Form::Shown) {
        if (const auto failed =
                velkor::append_display_text(std::move(text), QStringLiteral("DEG"), out)) {
            out += "Hata: ";
            last.append_to(out, failed->message);
        }
        return;
    }
    const auto shown = velkor::display_result(std::move(text), QStringLiteral("DEG"), false);
    if (!shown) {
        out += "Hata: ";
        last.append_to(out, shown.failure().message);
        return;
    }
    const auto words = velkor::number_in_words(shown->value);
    if (!words) out += "Hata: ";
    append(out, words.value_or(velkor::messages::NO_WORDS));
}

// Well-formed UTF-8 of one- to three-byte characters decoded here to `to` (room for one unit a
// byte; Qt's decoder costs more than the evaluation): the units written, or nothing for anything
// else, a mark or a noncharacter, which Qt's decoder judges.
std::optional<std::size_t> decode_plain_utf8(std::string_view bytes, char16_t* const to) {
    char16_t* put = to;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    const auto continuation = [&](std::ptrdiff_t i) {
        return end - in > i && (in[i] & 0xC0) == 0x80;
    };
    while (in < end) {
        const unsigned char b = *in;
        if (b < 0x80) {
            *put++ = b;
            ++in;
        } else if (b >= 0xC2 && b < 0xE0 && continuation(1)) {
            *put++ = char16_t(((b & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else if (b >= 0xE0 && b < 0xF0 && continuation(1) && continuation(2)) {
            const auto c = char16_t(((b & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
            const bool plain = c >= 0x800 && (c < 0xD800 || c > 0xDFFF) && c != 0xFEFF &&
                               (c < 0xFDD0 || c > 0xFDEF) && c < 0xFFFE;
            if (!plain) return std::nullopt;
            *put++ = c;
            in += 3;
        } else {
            return std::nullopt;
        }
    }
    return std::size_t(put - to);
}

constexpr std::size_t REUSED_BYTES = 4096;

// Appends the answer to one line, and its line feed, to `out`. A short line is decoded into
// `room` (REUSED_BYTES units), lent to the engine as a QString that owns nothing: the engine is
// done with it when it answers.
void answer_line(const InputLines::Line& line, Form form, char16_t* room, RecentMessages& last,
                 std::string& out) {
    const std::string_view error_prefix = form == Form::Raw ? "error " : "Hata: ";
    if (line.refusal != InputLines::Refusal::None) {
        out += error_prefix;
        append(out, line.refusal == InputLines::Refusal::TooLong ? velkor::messages::TOO_LONG
                                                                 : velkor::messages::INVALID_UTF8);
        out += '\n';
        return;
    }
    std::string_view bytes = line.bytes;
    // Past three bytes a unit of its place's limit a line carries no place, and losing its
    // ASCII white space ends first spares decoding them (the engine trims them anyway). A line
    // whose runs were cut was that long as typed.
    if (line.shortened || bytes.size() > 3 * velkor::SafeCalculator::PLACED_LENGTH) {
        const auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!bytes.empty() && is_space(bytes.front()))
            bytes.remove_prefix(1);
        while (!bytes.empty() && is_space(bytes.back()))
            bytes.remove_suffix(1);
    }
    QString text;
    if (bytes.size() <= REUSED_BYTES) {
        if (const auto length = decode_plain_utf8(bytes, room))
            text = QString::fromRawData(reinterpret_cast<const QChar*>(room), qsizetype(*length));
    } else {
        text.resize(qsizetype(bytes.size()));
        if (const auto length = decode_plain_utf8(bytes, reinterpret_cast<char16_t*>(text.data())))
            text.resize(qsizetype(*length));
        else
            text = QString();
    }
    bool invalid = false;
    if (text.isNull()) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        invalid = decoder.hasError();
    }
    if (invalid) {
        out += error_prefix;
        append(out, velkor::messages::INVALID_UTF8);
    } else if (form == Form::Raw) {
        append_raw(std::move(text), last, out);
    } else {
        append_shown(std::move(text), form, last, out);
    }
    out += '\n';
}

// Running out of memory ends the run with one line, never an abort.
[[noreturn]] void out_of_memory() {
    constexpr std::string_view message = "velkor_eval: bellek yetmedi.\n"
                                         "velkor_eval: out of memory.\n";
    (void)!::write(STDERR_FILENO, message.data(), message.size());
    ::_exit(1);
}

// GMP cannot recover from a failed allocation: its allocator says so and stops the run.
void* gmp_allocate(std::size_t size) {
    void* block = std::malloc(size);
    if (!block) out_of_memory();
    return block;
}
void* gmp_reallocate(void* block, std::size_t, std::size_t size) {
    void* moved = std::realloc(block, size);
    if (!moved) out_of_memory();
    return moved;
}
void gmp_free(void* block, std::size_t) {
    std::free(block);
}

void complain_of_writing() {
    report_system_failure("velkor_eval", "çıktı yazılamadı", "cannot write the output", errno);
}

bool write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            complain_of_writing();
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Reads standard input to its end, answering the lines each read completes.
int answer_lines(Form form) {
    InputLines input;
    std::string out;
    std::vector<char16_t> room(REUSED_BYTES);
    RecentMessages last;
    for (;;) {
        const InputLines::Status status = input.read();
        if (status == InputLines::Status::Failed) {
            report_system_failure("velkor_eval", "girdi okunamadı", "cannot read the input", errno);
            return 1;
        }
        while (const auto line = input.next())
            answer_line(*line, form, room.data(), last, out);
        if (!write_all(out)) return 1;
        out.clear();
        if (status == InputLines::Status::End) return 0;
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
    mp_set_memory_functions(gmp_allocate, gmp_reallocate, gmp_free);
    try {
        return answer_lines(form.value_or(Form::Shown));
    } catch (const std::bad_alloc&) {
        out_of_memory();
    }
}
