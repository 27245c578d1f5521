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
    QStringView spoken; // the accessible name and tooltip: what the key does
    int row;
    int column;
    int column_span = 1;
};

inline constexpr std::array<GridKey, 21> KEYPAD = {{
    {u"%", u"normal", u"Yüzde", 0, 0},
    {u"CE", u"normal", u"Girişi temizle", 0, 1},
    {u"C", u"normal", u"Tümünü temizle", 0, 2},
    {u"\u232b", u"normal", u"Geri sil", 0, 3},
    {u"\u00f7", u"operator", u"Bölü", 0, 4},
    {u"7", u"number", u"Yedi", 1, 0},
    {u"8", u"number", u"Sekiz", 1, 1},
    {u"9", u"number", u"Dokuz", 1, 2},
    {u"\u00d7", u"operator", u"Çarpı", 1, 4},
    {u"4", u"number", u"Dört", 2, 0},
    {u"5", u"number", u"Beş", 2, 1},
    {u"6", u"number", u"Altı", 2, 2},
    {u"\u2212", u"operator", u"Eksi", 2, 4},
    {u"1", u"number", u"Bir", 3, 0},
    {u"2", u"number", u"İki", 3, 1},
    {u"3", u"number", u"Üç", 3, 2},
    {u"+", u"operator", u"Artı", 3, 4},
    {u"\u00b1", u"number", u"İşaret değiştir", 4, 0},
    {u"0", u"number", u"Sıfır", 4, 1},
    {u",", u"number", u"Ondalık virgül", 4, 2},
    {u"=", u"equal", u"Eşittir", 4, 3, 2},
}};

// Empty cells of the key grid, shown as dark tiles.
inline constexpr std::array<std::pair<int, int>, 3> BLANK_CELLS = {{{1, 3}, {2, 3}, {3, 3}}};

struct ScienceKey {
    QStringView caption;
    QStringView inserts; // empty: the key opens the menu of further functions
    QStringView spoken;
};

inline constexpr std::array<ScienceKey, 24> SCIENCE = {{
    {u"sin", u"sin(", u"Sinüs"},
    {u"cos", u"cos(", u"Kosinüs"},
    {u"tan", u"tan(", u"Tanjant"},
    {u"\u03c0", u"pi", u"Pi sayısı"},
    {u"asin", u"asin(", u"Ters sinüs"},
    {u"acos", u"acos(", u"Ters kosinüs"},
    {u"atan", u"atan(", u"Ters tanjant"},
    {u"e", u"e", u"Euler sayısı"},
    {u"x\u00b2", u"^2", u"Karesi"},
    {u"x\u02b8", u"^", u"Üssü"},
    {u"\u221ax", u"sqrt(", u"Karekök"},
    {u"\u00b3\u221ax", u"pow(", u"Üs fonksiyonu"},
    {u"log", u"log(", u"Onluk logaritma"},
    {u"ln", u"ln(", u"Doğal logaritma"},
    {u"10\u02e3", u"10^", u"On üssü"},
    {u"e\u02e3", u"e^", u"e üssü"},
    {u"|x|", u"abs(", u"Mutlak değer"},
    {u"x!", u"fact(", u"Faktöriyel"},
    {u"1/x", u"1/", u"Bir bölü"},
    {u"( )", u"()", u"Parantez"},
    // The hyperbolic captions insert the circular functions; the names say which key it is and
    // what happens, so they are not heard as the sin, cos and tan keys again.
    {u"sinh", u"sin(", u"sinh tuşu: sinüs ekler"},
    {u"cosh", u"cos(", u"cosh tuşu: kosinüs ekler"},
    {u"tanh", u"tan(", u"tanh tuşu: tanjant ekler"},
    {u"\u2026", u"", u"Diğer fonksiyonlar"},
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
