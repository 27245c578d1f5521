/*
 * Defines the user's texts as inline constants, so all files that include the header share one
 * object for each. Some are complete sentences; some hold markers from %1 on, which arg() fills;
 * others end in a colon and a blank and are completed by joining. Where a text has several
 * markers, one arg() call with all the values keeps a "%" in an inserted value from being read as
 * a marker, which matters for expressions that contain percentages. Limits quoted in a sentence
 * are plain text and do not follow the code that applies them.
 */
#pragma once

#include <QString>

// Every Turkish text of the engine and the window, in one place.
namespace velkor::messages {

inline const QString EMPTY_INPUT = QStringLiteral("Lütfen bir işlem girin.");
inline const QString TOO_LONG = QStringLiteral("İşlem çok uzun.");
inline const QString INVALID_VALUE = QStringLiteral("Geçersiz değer.");
// The closing blank belongs to the text: without it the name joined to it would touch the colon.
// The same holds for UNSUPPORTED_FUNCTION and SYNTAX_CHARACTER.
inline const QString UNKNOWN_NAME = QStringLiteral("Bilinmeyen ifade: ");
inline const QString UNSUPPORTED_OPERATION = QStringLiteral("Desteklenmeyen işlem.");
inline const QString EXPONENT_TOO_LARGE = QStringLiteral("Üs değeri çok büyük.");
inline const QString UNSUPPORTED_SIGN = QStringLiteral("Desteklenmeyen işaret.");
inline const QString INVALID_FUNCTION = QStringLiteral("Geçersiz fonksiyon.");
inline const QString UNSUPPORTED_FUNCTION = QStringLiteral("Desteklenmeyen fonksiyon: ");
// The range repeats the bounds tested in checked_factorial_argument; the two have to change
// together.
inline const QString BAD_FACTORIAL =
    QStringLiteral("Faktöriyel 0-170 arası tam sayılarla çalışır.");
inline const QString UNSUPPORTED_EXPRESSION = QStringLiteral("Geçersiz veya desteklenmeyen ifade.");

inline const QString SYNTAX = QStringLiteral("Sözdizimi hatası.");
inline const QString SYNTAX_UNCLOSED = QStringLiteral("Sözdizimi hatası: kapanmamış parantez.");
inline const QString SYNTAX_UNOPENED =
    QStringLiteral("Sözdizimi hatası: fazladan kapanan parantez.");
inline const QString SYNTAX_INCOMPLETE = QStringLiteral("Sözdizimi hatası: işlem yarım kalmış.");
inline const QString SYNTAX_CHARACTER = QStringLiteral("Sözdizimi hatası: geçersiz karakter: ");
inline const QString SYNTAX_UNCLOSED_QUOTE = QStringLiteral("Sözdizimi hatası: kapanmamış tırnak.");
// Concerns a "%" that the normalizer leaves in place, as in "5+%", where an operand should begin
// but no number follows.
inline const QString SYNTAX_PERCENT = QStringLiteral(
    "Sözdizimi hatası: \"%\" işaretinin önünde ya da hemen ardında bir sayı olmalı.");

inline const QString DIVISION_BY_ZERO = QStringLiteral("Sıfıra bölme hatası.");
inline const QString ZERO_NEGATIVE_POWER = QStringLiteral("Sıfırın negatif kuvveti tanımsızdır.");
// For example (-2)^0,5, the square root of a negative number.
inline const QString NEGATIVE_FRACTIONAL_POWER =
    QStringLiteral("Negatif sayının ondalıklı kuvveti gerçek sayı değildir.");
// Also the answer of round when rounding a real to the given places yields no value.
inline const QString RESULT_OUT_OF_RANGE =
    QStringLiteral("Sonuç gösterilebilecek aralığın dışında.");
inline const QString WHOLE_TOO_LARGE_FOR_REAL =
    QStringLiteral("Tam sayı, ondalık sayıya çevrilemeyecek kadar büyük.");
// 1.048.576 is 2^20 bits in Turkish grouping, roughly 315,650 decimal digits.
inline const QString WHOLE_SIZE_LIMIT =
    QStringLiteral("Sonuç çok büyük: tam sayılar en çok 1.048.576 bit olabilir.");
inline const QString INFINITY_TO_WHOLE = QStringLiteral("Sonsuz değer tam sayıya çevrilemez.");
inline const QString NAN_TO_WHOLE = QStringLiteral("Tanımsız değer (nan) tam sayıya çevrilemez.");
inline const QString SQRT_DOMAIN = QStringLiteral("Negatif sayının karekökü alınamaz.");
inline const QString TRIG_INFINITE =
    QStringLiteral("Sonsuz bir açının trigonometrik değeri yoktur.");
// Given in degree mode only. In radians the double nearest π/2 is not exactly the pole, so tan
// returns a large number there.
inline const QString TAN_UNDEFINED = QStringLiteral(
    "tan, 90° ve ona 180°'nin katları eklenen açılarda tanımsızdır: tan(90), tan(270) …");
inline const QString INVERSE_TRIG_DOMAIN =
    QStringLiteral("asin ve acos -1 ile 1 arasında değer alır.");
// Serves the base of ln as well as its first argument: ln(8, -2) ends here.
inline const QString LOG_DOMAIN =
    QStringLiteral("Logaritma yalnızca pozitif sayılar için tanımlıdır.");
// Base 1 has the logarithm 0, by which the change of base would divide.
inline const QString LOG_BASE_ONE = QStringLiteral("Logaritma tabanı 1 olamaz.");
inline const QString ROUND_PLACES_WHOLE =
    QStringLiteral("round için basamak sayısı tam sayı olmalıdır.");
// %1 is the function's name, %2 an example call.
inline const QString ONE_ARGUMENT = QStringLiteral("%1 tek değer alır; örnek: %2.");
// The advice about the blank matters because a comma between digits is the decimal sign: "ln(8,2)"
// is a call with the one argument 8.2.
inline const QString ONE_OR_TWO_ARGUMENTS =
    QStringLiteral("%1 bir ya da iki değer alır; değerleri virgül ve boşlukla ayırın: %2.");
// Complete as it stands, with its example written in, so it is used without arg().
inline const QString POW_ARGUMENTS =
    QStringLiteral("pow iki değer alır; değerleri virgül ve boşlukla ayırın: pow(2, 3).");
inline const QString TOO_MUCH_WORK =
    QStringLiteral("İşlem çok fazla hesap gerektiriyor; daha küçük sayılarla deneyin.");
// The figure is that of MAX_DISPLAY_DIGITS in fmt_num.h and must be changed with it.
inline const QString DIGIT_LIMIT =
    QStringLiteral("Sayı 4300 basamak sınırını aşıyor; metne çevrilemez.");
inline const QString INVALID_UTF8 = QStringLiteral("Geçersiz UTF-8 metni.");
inline const QString NO_WORDS =
    QStringLiteral("Bu sonuç yazıyla yazılamaz: en çok 36 basamaklı sonlu sayılar yazılır.");

} // namespace velkor::messages

// The window's own texts: refusals of the field and the memory.
namespace velkor::window_messages {

// %1 is the field's limit.
inline const QString FIELD_TOO_LONG =
    QStringLiteral("İşlem çok uzun: alan en fazla %1 karakter alır.");
inline const QString MEMORY_TOO_LARGE =
    QStringLiteral("Bu sonuç belleğe alınamaz: sayı çok büyük.");
// Infinity and nan are not finite; a finite number that is merely too big has the text above.
inline const QString MEMORY_NOT_FINITE =
    QStringLiteral("Bu sonuç belleğe alınamaz: sonlu bir sayı değil.");

} // namespace velkor::window_messages

// What the small line's tooltip and the notice say about a reading and a value.
namespace velkor::notes {

// %1 is the number as typed, %2 how it was read.
inline const QString ENGLISH_STYLE = QStringLiteral(
    "⚠ Okuma: %1 → %2 okundu: Türkçe yazımda \",\" ondalık, \".\" binlik ayırıcıdır.");
// For example "0.500", which the normalizer reads as 500: a dot before exactly three digits groups
// thousands, even after a zero.
inline const QString ZERO_GROUP =
    QStringLiteral("⚠ Okuma: %1 → %2 okundu: \".\" binlikleri ayırır; ondalık için \",\" yazın.");
// For example "1,234,567", read as 1234,567.
inline const QString MANY_COMMAS =
    QStringLiteral("⚠ Okuma: %1 → %2 okundu: yalnızca son \",\" ondalık ayırıcıdır.");
// %3 and %4: the number whose "." was read as the decimal point.
inline const QString MIXED_POINTS =
    QStringLiteral("⚠ Okuma: %1 → %2 okundu (\".\" binlik ayırıcı), oysa %3 → %4 (\".\" ondalık).");
// For example "1.500e3": the digits before the exponent are grouped first, giving 1500e3.
inline const QString GROUPED_EXPONENT =
    QStringLiteral("⚠ Okuma: %1 → %2 okundu: \".\" binlikleri ayırır; ondalık için \",\" yazın.");
// Built by joining, not arg(): the examples hold "%" before digits.
inline const QString PERCENT_DIGITS_READ = QStringLiteral("⚠ Okuma: ");
// Follows the quoted reading, hence the blank at its start. Both spellings it recommends come to
// 18*0.01*3, which is 0.54.
inline const QString PERCENT_DIGITS_NOTE = QStringLiteral(
    " okundu: \"%\" ardından gelen rakamlarla birleşir. Yüzde için işareti sayının önüne ya da "
    "ardına yazıp işleci ekleyin: %18×3 ya da 18%×3.");
// %1 the sum as typed, %2 how it was read.
inline const QString PERCENT_OF_SUM = QStringLiteral(
    "⚠ Okuma: %1 → %2 okundu: \"%\" yalnızca kendi sayısını yüzdeye çevirir, toplananı değil.");
// The same where the percentage is taken away.
inline const QString PERCENT_OF_DIFFERENCE =
    QStringLiteral("⚠ Okuma: %1 → %2 okundu: \"%\" yalnızca kendi sayısını yüzdeye çevirir; "
                   "eklenen ya da çıkarılan, önündeki sayının yüzdesi olmaz.");
// For example "1 500": a blank ends a run of digits, so two numbers are read.
inline const QString SPACED_GROUPS = QStringLiteral(
    "⚠ Okuma: %1 tek sayı okunmadı: boşluk basamakları ayırmaz, binlikler \".\" ile ayrılır.");

// A label like those below it that end in a colon and a blank: the value is joined straight on.
inline const QString READ_AS = QStringLiteral("Yorumlanan: ");
// Before the other reading's line ("Diğer okuma: …") or its value alone ("Diğer okuma = …").
inline const QString OTHER_READING_NAME = QStringLiteral("Diğer okuma");
// Built from the constant above, which must stay defined first; a change of wording there reaches
// both.
inline const QString OTHER_READING = OTHER_READING_NAME + QStringLiteral(": ");
inline const QString VALUE = QStringLiteral("Değer: ");
inline const QString EXACT_VALUE = QStringLiteral("Tam değer: ");
// The result can differ from that of round with one argument, which sends ties to even: 2,5 is 3
// by this rule and 2 by that one.
inline const QString HALF_UP = QStringLiteral("Yarım yukarı yuvarlama: ");
inline const QString IN_WORDS = QStringLiteral("Yazıyla: ");
// %1: the value shown as 0, in exponent form.
inline const QString SHOWN_AS_ZERO = QStringLiteral("Sonuç 0 gösteriliyor; değer %1");

} // namespace velkor::notes
