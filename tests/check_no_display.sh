#!/usr/bin/env bash
# Started with no display at all, or with one that cannot be opened, the program says so in one
# Turkish line (and one English) and exits 1, without Qt's abort.
#   check_no_display.sh <program>
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 1 ] || { echo "exit status $status, not 1" >&2; exit 1; }
grep -q "^velkor_calculator: grafik ekran bulunamadı" <<<"$output" || exit 1
grep -q "QT_QPA_PLATFORM=offscreen" <<<"$output" || exit 1
[ "$(wc -l <<<"$output")" -eq 2 ] || { echo "more than the two lines" >&2; exit 1; }

# A display named but not there (no server listens on :987).
output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$1" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 1 ] || { echo "exit status $status, not 1" >&2; exit 1; }
grep -q "^velkor_calculator: grafik ekran açılamadı (:987)" <<<"$output" || exit 1
[ "$(wc -l <<<"$output")" -eq 2 ] || { echo "more than the two lines" >&2; exit 1; }
