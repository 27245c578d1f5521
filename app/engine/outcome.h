#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace velkor {

// Where a failure lies: code points [begin, end) of the normalised text inside the engine, of
// the text as given once SafeCalculator::try_evaluate returns it. An empty span is a position
// (the end of an incomplete text).
struct Place {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

// The same place as UTF-16 positions of `text`, for widgets, which count in those units.
inline Place utf16_place(QStringView text, Place code_points) {
    const auto units = [text](std::size_t n) {
        qsizetype i = 0;
        for (; n > 0 && i < text.size(); --n)
            i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                     ? 2
                     : 1;
        return std::size_t(i);
    };
    return {units(code_points.begin), units(code_points.end)};
}

// A failed step of the engine, carrying its one-line Turkish message and, where it has one,
// its place.
struct Failure {
    QString message;
    std::optional<Place> place = std::nullopt;
    // False for a failure of the whole text, such as too much work: it is given no place.
    bool placeable = true;
};

// A value or the failure that took its place. Inside the engine failures travel as values, so
// a half-typed text (most of what the preview sees) costs no more than a finished one; only
// the throwing entry points turn a failure into an EvaluationError.
template <class T> class [[nodiscard]] Outcome {
public:
    template <class U>
    requires std::is_constructible_v<T, U&&> &&
        (!std::is_same_v<std::decay_t<U>, Failure>)Outcome(U&& value)
        : data_(std::in_place_index<0>, std::forward<U>(value)) {}
    Outcome(Failure failure) : data_(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return data_.index() == 0; }
    const T& operator*() const& { return std::get<0>(data_); }
    T&& operator*() && { return std::get<0>(std::move(data_)); }
    const T* operator->() const { return &std::get<0>(data_); }
    const Failure& failure() const& { return std::get<1>(data_); }
    // The failure to be completed where it stands (its place), without a copy.
    Failure& failure() & { return std::get<1>(data_); }

private:
    std::variant<T, Failure> data_;
};

} // namespace velkor
