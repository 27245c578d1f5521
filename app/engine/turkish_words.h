#pragma once

#include "value.h"

#include <QString>
#include <optional>

namespace velkor {

// What the value shows, in Turkish words: 12.345,67 is "on iki bin üç yüz kırk beş virgül
// altmış yedi", -5 "eksi beş", 1.000 "bin". Nothing past the scale words in common use (more
// than 36 whole digits, or a fraction as long), nor for inf and nan.
std::optional<QString> number_in_words(const Value& value);

// The value rounded to kuruş (half away from zero) as cheques and invoices write it: "Yalnız
// altı bin iki yüz seksen iki Türk lirası elli kuruş". Reals are taken at their full digits.
std::optional<QString> amount_in_words(const Value& value);

} // namespace velkor
