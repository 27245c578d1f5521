/*
 * Turns an errno value into a two-line bilingual message on standard error. The Turkish cause
 * comes from a fixed table, while the symbolic name and the English text come from glibc lookups
 * that ignore the locale.
 */
#include "system_failure.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Cause {
    int error;
    const char* turkish;
};

// What a read of standard input or a write of standard output meets in practice.
constexpr std::array<Cause, 13> COMMON_CAUSES = {{
    {ENOSPC, "diskte yer kalmadı"},
    {EDQUOT, "disk kotası doldu"},
    {EFBIG, "dosya izin verilen boyutu aştı"},
    {EPIPE, "okuyan program çıktıyı kapattı"},
    {EBADF, "dosya tanıtıcısı kapalı ya da bu yönde açılmamış"},
    {EISDIR, "bu bir dizin, dosya değil"},
    {EIO, "aygıtta okuma/yazma hatası"},
    {EACCES, "izin yok"},
    {EPERM, "bu işleme izin yok"},
    {EROFS, "dosya sistemi salt okunur"},
    {ENOMEM, "bellek yetmedi"},
    {ECONNRESET, "bağlantı karşı taraf kapattı"},
    {EAGAIN, "girdi ya da çıktı beklemeyen kipte ve şu an hazır değil"},
}};

// glibc returns null for a number it does not know, and building a std::string from null is
// undefined, so "?" stands in.
std::string name_of(int error) {
    const char* name = strerrorname_np(error);
    return name ? name : "?";
}

} // namespace

void report_system_failure(const char* program, const char* turkish_what, const char* english_what,
                           int error) {
    // Fallback wording, replaced on a table match: ENOSPC becomes "diskte yer kalmadı", while an
    // unlisted 9999 stays "sistem hatası 9999".
    std::string turkish = "sistem hatası " + std::to_string(error);
    for (const Cause& cause : COMMON_CAUSES)
        if (cause.error == error) turkish = cause.turkish;
    // The English description, untranslated whatever the locale (strerror would follow it).
    const char* english = strerrordesc_np(error);
    // The temporary strings behind these c_str() pointers live until the whole call ends, so they
    // must stay inside this expression.
    std::fprintf(stderr, "%s: %s: %s (%s).\n%s: %s: %s (%s).\n", program, turkish_what,
                 turkish.c_str(), name_of(error).c_str(), program, english_what,
                 english ? english : ("error " + std::to_string(error)).c_str(),
                 name_of(error).c_str());
}
