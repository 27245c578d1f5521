#pragma once

#include <QStringView>
#include <array>
#include <utility>

// The on-screen keys as data: the builders walk these tables.
namespace velkor::keys {

struct MemoryKey {
    QStringView caption;
    QStringView spoken; // the accessible name, for screen readers
};

inline constexpr std::array<MemoryKey, 6> MEMORY_KEYS = {{
    {u"MC", u"Belleği temizle"},
    {u"MR", u"Bellekteki değeri ekle"},
    {u"M+", u"Sonucu belleğe ekle"},
    {u"M\u2212", u"Sonucu bellekten çıkar"},
    {u"MS", u"Sonucu belleğe kaydet"},
    {u"M\u2304", u"Belleği göster"},
}};

struct GridKey {
    QStringView caption;
    QStringView kind;
    int row;
    int column;
    int column_span = 1;
};

// Keys whose caption is a symbol, with the name a screen reader says.
inline constexpr std::array<std::pair<QStringView, QStringView>, 9> SPOKEN_KEYS = {{
    {u"%", u"Yüzde"},
    {u"\u232b", u"Geri sil"},
    {u"\u00f7", u"Böl"},
    {u"\u00d7", u"Çarp"},
    {u"\u2212", u"Çıkar"},
    {u"+", u"Topla"},
    {u"\u00b1", u"İşaret değiştir"},
    {u",", u"Ondalık virgül"},
    {u"=", u"Hesapla"},
}};

inline constexpr std::array<GridKey, 21> KEYPAD = {{
    {u"%", u"normal", 0, 0},        {u"CE", u"normal", 0, 1},       {u"C", u"normal", 0, 2},
    {u"\u232b", u"normal", 0, 3},   {u"\u00f7", u"operator", 0, 4}, {u"7", u"number", 1, 0},
    {u"8", u"number", 1, 1},        {u"9", u"number", 1, 2},        {u"\u00d7", u"operator", 1, 4},
    {u"4", u"number", 2, 0},        {u"5", u"number", 2, 1},        {u"6", u"number", 2, 2},
    {u"\u2212", u"operator", 2, 4}, {u"1", u"number", 3, 0},        {u"2", u"number", 3, 1},
    {u"3", u"number", 3, 2},        {u"+", u"operator", 3, 4},      {u"\u00b1", u"number", 4, 0},
    {u"0", u"number", 4, 1},        {u",", u"number", 4, 2},        {u"=", u"equal", 4, 3, 2},
}};

// Empty cells of the key grid, shown as dark tiles.
inline constexpr std::array<std::pair<int, int>, 3> BLANK_CELLS = {{{1, 3}, {2, 3}, {3, 3}}};

struct ScienceKey {
    QStringView caption;
    QStringView inserts; // empty: the key opens the menu of further functions
};

inline constexpr std::array<ScienceKey, 24> SCIENCE = {{
    {u"sin", u"sin("},   {u"cos", u"cos("},   {u"tan", u"tan("},      {u"\u03c0", u"pi"},
    {u"asin", u"asin("}, {u"acos", u"acos("}, {u"atan", u"atan("},    {u"e", u"e"},
    {u"x\u00b2", u"^2"}, {u"x\u02b8", u"^"},  {u"\u221ax", u"sqrt("}, {u"\u00b3\u221ax", u"pow("},
    {u"log", u"log("},   {u"ln", u"ln("},     {u"10\u02e3", u"10^"},  {u"e\u02e3", u"e^"},
    {u"|x|", u"abs("},   {u"x!", u"fact("},   {u"1/x", u"1/"},        {u"( )", u"()"},
    {u"sinh", u"sin("},  {u"cosh", u"cos("},  {u"tanh", u"tan("},     {u"\u2026", u""},
}};

struct MoreFunction {
    QStringView caption;
    QStringView inserts;
};

// Functions and the constant that have no key of their own, behind "…".
inline constexpr std::array<MoreFunction, 4> MORE_FUNCTIONS = {{
    {u"floor(x)   aşağı yuvarla", u"floor("},
    {u"ceil(x)   yukarı yuvarla", u"ceil("},
    {u"round(x, n)   n basamağa yuvarla", u"round("},
    {u"tau   2π", u"tau"},
}};

} // namespace velkor::keys
