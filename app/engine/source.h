#pragma once

#include "normalizer.h"

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// A trimmed text read once for all that is said about it: the guard, the reading line and the
// evaluation of a reading take this rather than normalising the text again.
struct Source {
    explicit Source(std::u32string trimmed);
    // The text without white space at its ends.
    static Source trimmed(QStringView text) { return Source(trimmed_code_points(text)); }

    std::u32string_view normalized_view(std::size_t begin, std::size_t end) const {
        return std::u32string_view(normalized).substr(begin, end - begin);
    }
    QString normalized_text(std::size_t begin, std::size_t end) const;
    // The typed text a normalised span came from.
    QString typed_text(std::size_t begin, std::size_t end) const;
    // Where normalised position i came from in the typed text: its first code point, and one
    // past its last (the end of the text for a position past the end).
    std::size_t typed_begin(std::size_t i) const {
        return i < origins.size() ? origins[i].begin : typed.size();
    }
    std::size_t typed_end(std::size_t i) const {
        return i < origins.size() ? origins[i].end : typed.size();
    }
    QString typed_from(std::size_t from) const;

    std::u32string typed;
    std::u32string normalized;
    std::vector<Place> origins; // of each normalised code point, in `typed`
    std::vector<Place> runs;    // the number runs, as typed
    std::vector<PercentSign> percent_signs;
};

// Code points as they stand: QString::fromUcs4 would drop a U+FEFF at the start as a byte-order
// mark, and a text that fails on it would read as one that does not.
QString text_of(std::u32string_view text);

} // namespace velkor
