/*
 * Normalises a typed text once, when constructed, and keeps the origins that let later calls cut a
 * span out of either form.
 */
#include "source.h"

#include <algorithm>

namespace velkor {

Source::Source(std::u32string trimmed) : typed(std::move(trimmed)) {
    Normalized read = normalize_in_full(typed);
    normalized = std::move(read.text);
    origins = std::move(read.origins);
    runs = std::move(read.runs);
    percent_signs = std::move(read.percent_signs);
}

QString Source::normalized_text(std::size_t begin, std::size_t end) const {
    return text_of(normalized_view(begin, end));
}

QString Source::typed_text(std::size_t begin, std::size_t end) const {
    // Also keeps end - 1 below from wrapping round when end is 0.
    if (begin >= end || end > origins.size()) return {};
    // Typed characters between the two origins stay in: [0, 1) and [3, 4) give typed [0, 4).
    const std::size_t from = origins[begin].begin;
    return text_of(std::u32string_view(typed).substr(from, origins[end - 1].end - from));
}

QString Source::typed_from(std::size_t from) const {
    // substr throws for a start past the end; clamped, it gives an empty text.
    return text_of(std::u32string_view(typed).substr(std::min(from, typed.size())));
}

QString text_of(std::u32string_view text) {
    QString out;
    out.reserve(qsizetype(text.size()));
    for (const char32_t c : text)
        out.append(QChar::fromUcs4(c));
    return out;
}

} // namespace velkor
