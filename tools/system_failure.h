#pragma once

// A failed read or write, told in one Turkish and one English line on standard error: the
// common causes in Turkish words, any other by its number; both with the C library's name of
// it ("velkor_eval: çıktı yazılamadı: diskte yer kalmadı (ENOSPC)").
void report_system_failure(const char* program, const char* turkish_what, const char* english_what,
                           int error);
