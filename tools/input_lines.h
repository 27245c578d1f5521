#pragma once

#include "normalizer.h"

#include <QStringDecoder>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

// Standard input as lines. LF ends a line and a CR just before it belongs to the ending; a
// UTF-8 byte-order mark is skipped at the very start of the input only, whatever the reads.
// Every byte is looked at a bounded number of times, so a line costs time linear in its length;
// a line whose text is already too long to evaluate is not kept but refused as it streams in,
// and in a long line a run of zeros or blanks is counted past a length that could still change
// its answer, so its memory stays bounded.
class InputLines {
public:
    enum class Refusal { None, TooLong, InvalidText };
    struct Line {
        std::string_view bytes; // empty for a refused line
        Refusal refusal = Refusal::None;
        bool shortened = false; // runs were cut from a line that long
    };
    enum class Status { More, End, Failed };

    // One read of standard input (errno is set when it fails).
    Status read();
    // The next complete line, in input order; valid until the next read.
    std::optional<Line> next();

private:
    struct Entry {
        std::size_t begin;
        std::size_t end;
        Refusal refusal;
        bool shortened = false;
    };
    // A long line being read: decoded and counted as it grows.
    struct Watch {
        explicit Watch(std::size_t from) : fed(from) {}
        QStringDecoder decoder{QStringDecoder::Utf8};
        velkor::LeastLength length;
        std::size_t fed;     // bytes of the buffer decoded so far
        char run_kind = 0;   // '0', ' ' for any blank, or another byte
        std::size_t run = 0; // how long the run of run_kind before `fed` is, as typed
        bool shortened = false;
    };

    void take(std::string_view bytes);
    void drop(std::string_view bytes);
    bool skip_mark();
    void find_lines();
    void watch_current_line();
    void cut_runs();
    void end_dropped_line(std::string_view last_bytes);
    void forget_handed_out();
    QString decode(std::string_view bytes);

    std::string buffer_;
    std::size_t line_begin_ = 0; // the current, incomplete line starts here in buffer_
    std::size_t scanned_ = 0;    // buffer_[line_begin_, scanned_) holds no line feed
    std::size_t handed_ = 0;     // buffer_[0, handed_) belongs to lines handed out
    std::deque<Entry> ready_;
    std::optional<Watch> watch_;
    bool dropping_ = false; // the current line is refused; its bytes are only decoded
    bool at_start_ = true;
    bool ended_ = false;
};
