#!/usr/bin/env bash
# Start-up of the calculator against an empty Qt window, side by side under one Xvfb:
# median milliseconds from exec to the first mapped window, and resident memory after 1 s.
#   bench/startup.sh [build dir] [runs]
set -euo pipefail
build="${1:-build}"
runs="${2:-15}"
probe="$build/bench/startup_probe"
# The server takes a free display and writes its number to the pipe (-displayfd).
exec {fd}< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null & echo "pid $!")
xvfb="" number=""
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null || true' EXIT
while [ -z "$xvfb" ] || [ -z "$number" ]; do
  read -r -t 15 first second <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
  if [ "$first" = pid ]; then xvfb=$second; else number=$first; fi
done
export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb
declare -A ms rss
for i in $(seq "$runs"); do
  for program in empty_window velkor_calculator; do
    path="$build/bench/empty_window"
    [ "$program" = velkor_calculator ] && path="$build/velkor_calculator"
    read -r t r < <("$probe" "$path")
    ms[$program]+="$t "
    rss[$program]+="$r "
  done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for program in empty_window velkor_calculator; do
  printf '%-18s first window %6s ms   rss %6s kB\n' "$program" \
    "$(echo "${ms[$program]}" | median)" "$(echo "${rss[$program]}" | median)"
done
