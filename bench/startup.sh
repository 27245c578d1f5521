#!/usr/bin/env bash
# Start-up of the calculator against a bare Qt window with a line edit and a label (the floor),
# side by side under one private Xvfb: median milliseconds from exec to the first mapped window,
# resident memory and processor time 1 s after start, and each program's processor time
# against the floor's, run by run (the median of those ratios). Programs after the runs are
# compared too (another build's velkor_calculator, say). SCREEN sets the screen: 800x500x24
# makes the calculator take its compact layout.
#   [SCREEN=WxHxD] bench/startup.sh [build dir] [runs] [program...]
set -euo pipefail
build="${1:-build}"
runs="${2:-15}"
shift $(( $# < 2 ? $# : 2 ))
probe="$build/bench/startup_probe"
programs=("$build/bench/empty_window" "$build/velkor_calculator" "$@")
# The server takes a free display and writes its number to the pipe (-displayfd).
exec {fd}< <(Xvfb -displayfd 1 -screen 0 "${SCREEN:-1280x800x24}" -nolisten tcp 2>/dev/null &
             echo "pid $!")
xvfb="" number=""
runtime=$(mktemp -d)
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT
while [ -z "$xvfb" ] || [ -z "$number" ]; do
  read -r -t 15 first second <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
  if [ "$first" = pid ]; then xvfb=$second; else number=$first; fi
done
export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$runtime
declare -A ms rss cpu ratio
for i in $(seq "$runs"); do
  floor=""
  for p in "${!programs[@]}"; do
    read -r t r c < <("$probe" "${programs[$p]}")
    ms[$p]+="$t " rss[$p]+="$r " cpu[$p]+="$c "
    [ -z "$floor" ] && floor=$c
    ratio[$p]+="$(awk -v a="$c" -v b="$floor" 'BEGIN {printf "%.3f", a / b}') "
  done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for p in "${!programs[@]}"; do
  printf '%-40s first window %6s ms   rss %6s kB   cpu %6s ms   cpu/floor %5s\n' \
    "${programs[$p]}" "$(echo "${ms[$p]}" | median)" "$(echo "${rss[$p]}" | median)" \
    "$(echo "${cpu[$p]}" | median)" "$(echo "${ratio[$p]}" | median)"
done
