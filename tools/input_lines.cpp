#include "input_lines.h"

#include "safe_calculator.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr std::string_view MARK = "\xEF\xBB\xBF";
// Lines longer than this are counted as they grow: shorter ones are answered as they are.
constexpr std::size_t WATCHED_FROM = std::size_t{1} << 20;
// Past this many bytes a run of zeros or blanks changes no answer: a run that survives
// normalising is too long to evaluate well before, leading zeros or the blanks at the ends go
// whatever their number, and a text with such a run of zeros is past the length that is placed.
constexpr std::size_t RUN_KEPT = velkor::SafeCalculator::PLACED_LENGTH + 1;
static_assert(RUN_KEPT > velkor::SafeCalculator::MAX_LENGTH);

} // namespace

InputLines::Status InputLines::read() {
    forget_handed_out();
    char chunk[1 << 16];
    ssize_t n;
    do
        n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    while (n < 0 && errno == EINTR);
    if (n < 0) return Status::Failed;
    std::string_view bytes(chunk, std::size_t(n));
    if (dropping_) {
        const auto feed = bytes.find('\n');
        drop(bytes.substr(0, feed == std::string_view::npos ? bytes.size() : feed + 1));
        bytes = feed == std::string_view::npos ? std::string_view() : bytes.substr(feed + 1);
    }
    take(bytes);
    ended_ = n == 0;
    if (!skip_mark()) return Status::More;
    find_lines();
    if (ended_) {
        if (dropping_) end_dropped_line("\n"); // a sequence cut short by the end is an error
        if (line_begin_ < buffer_.size())
            ready_.push_back({line_begin_, buffer_.size(), {}, watch_ && watch_->shortened});
        line_begin_ = scanned_ = buffer_.size();
        return Status::End;
    }
    watch_current_line();
    return Status::More;
}

std::optional<InputLines::Line> InputLines::next() {
    if (ready_.empty()) return std::nullopt;
    const Entry entry = ready_.front();
    ready_.pop_front();
    handed_ = std::max(handed_, entry.end);
    return Line{std::string_view(buffer_).substr(entry.begin, entry.end - entry.begin),
                entry.refusal, entry.shortened};
}

void InputLines::take(std::string_view bytes) {
    // Grown by a quarter, not doubled: an absurd line is held once, with little to spare.
    if (buffer_.capacity() < buffer_.size() + bytes.size())
        buffer_.reserve((buffer_.size() + bytes.size()) * 5 / 4);
    buffer_.append(bytes);
}

// Bytes of a refused line up to its end: only their validity still matters.
void InputLines::drop(std::string_view bytes) {
    decode(bytes);
    if (bytes.ends_with('\n')) end_dropped_line({});
}

void InputLines::end_dropped_line(std::string_view last_bytes) {
    decode(last_bytes);
    const Refusal refusal = watch_->decoder.hasError() ? Refusal::InvalidText : Refusal::TooLong;
    ready_.push_back({line_begin_, line_begin_, refusal});
    dropping_ = false;
    watch_.reset();
}

// False while the input so far could still be the start of a mark.
bool InputLines::skip_mark() {
    if (!at_start_) return true;
    if (!ended_ && buffer_.size() < MARK.size() && MARK.starts_with(buffer_)) return false;
    if (std::string_view(buffer_).starts_with(MARK)) buffer_.erase(0, MARK.size());
    at_start_ = false;
    return true;
}

void InputLines::find_lines() {
    for (std::size_t end; (end = buffer_.find('\n', scanned_)) != std::string::npos;) {
        const bool cr = end > line_begin_ && buffer_[end - 1] == '\r';
        ready_.push_back({line_begin_, end - (cr ? 1 : 0), {}, watch_ && watch_->shortened});
        line_begin_ = scanned_ = end + 1;
        watch_.reset(); // a long line that ended short enough to evaluate
    }
    scanned_ = buffer_.size();
}

// A long line is decoded and counted as it grows; once it counts more than an evaluation takes,
// its bytes go and the rest of it is only checked as UTF-8.
void InputLines::watch_current_line() {
    if (buffer_.size() - line_begin_ <= WATCHED_FROM) return;
    if (!watch_) watch_.emplace(line_begin_);
    watch_->length.add(decode(std::string_view(buffer_).substr(watch_->fed)));
    if (watch_->length.length() <= velkor::SafeCalculator::MAX_LENGTH) {
        cut_runs();
        return;
    }
    dropping_ = true;
    buffer_.resize(line_begin_);
    scanned_ = line_begin_;
}

// The watched line's fresh bytes, each run of zeros or blanks past RUN_KEPT bytes left out (a
// run of ASCII bytes, so no UTF-8 sequence is joined or cut).
void InputLines::cut_runs() {
    Watch& watch = *watch_;
    std::size_t to = watch.fed;
    for (std::size_t i = watch.fed; i < buffer_.size(); ++i) {
        const char c = buffer_[i];
        const char kind = c == '\t' ? ' ' : c;
        watch.run = kind == watch.run_kind ? watch.run + 1 : 1;
        watch.run_kind = kind;
        if (watch.run > RUN_KEPT && (kind == '0' || kind == ' ')) {
            watch.shortened = true;
            continue;
        }
        buffer_[to++] = c;
    }
    buffer_.resize(to);
    watch.fed = scanned_ = to;
}

// The watched line's next bytes as text (the decoder keeps a sequence cut by a read).
QString InputLines::decode(std::string_view bytes) {
    return watch_->decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// Handed-out lines are answered: their bytes leave the buffer before the next read.
void InputLines::forget_handed_out() {
    const std::size_t gone = std::min(handed_, line_begin_);
    if (gone == 0) return;
    buffer_.erase(0, gone);
    line_begin_ -= gone;
    scanned_ -= gone;
    if (watch_) watch_->fed -= gone;
    for (Entry& entry : ready_) {
        entry.begin -= gone;
        entry.end -= gone;
    }
    handed_ = 0;
}
