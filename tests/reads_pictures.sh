#!/usr/bin/env bash
# Starts an installed or unpacked program offscreen under strace, until it has read both of
# its pictures from the given folder (then ends it), or shows what it opened instead.
#   reads_pictures.sh <program> <assets folder> <trace file> [--without]
# With --without the folder is missing: the program must start, look for its pictures there,
# and look nowhere outside the tree that holds the program.
set -euo pipefail
program=$1 assets=$(realpath -m "$2") trace=$3 mode=${4:-}
tree=$(cd "$(dirname "$program")/.." && pwd)
: >"$trace"
QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=openat,newfstatat,statx,access -o "$trace" \
  "$program" &
pid=$!
# Killing strace would only detach it: end the traced program, then strace ends with it.
stop() {
  local traced
  traced=$(awk 'NR == 1 { print $1 }' "$trace")
  [ -n "$traced" ] && kill "$traced" 2>/dev/null || kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
opened() { grep -q "openat(.*\"$assets/$1\", O_RDONLY[^)]*) = [0-9]" "$trace" 2>/dev/null; }
tried() { grep -q "\"$assets/$1\"" "$trace" 2>/dev/null; }
ready() {
  if [ "$mode" = --without ]; then tried velkor_calculator_logo.png
  else opened velkor_calculator_logo.png && opened velkor_calculator.ico; fi
}
for _ in $(seq 100); do
  ready && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! ready || ! kill -0 "$pid" 2>/dev/null; then
  stop
  echo "$program did not start and read its pictures from $assets" >&2
  grep -E 'assets|velkor' "$trace" >&2 || true
  exit 1
fi
[ "$mode" = --without ] && sleep 0.3
stop
if [ "$mode" = --without ]; then
  elsewhere=$(grep -E 'velkor_calculator(_logo\.png|\.ico)' "$trace" | grep -v "\"$tree/" || true)
  if [ -n "$elsewhere" ]; then
    echo "without its pictures $program looked outside $tree:" >&2
    echo "$elsewhere" >&2
    exit 1
  fi
  echo "without its pictures $program started and looked only in $tree"
else
  echo "$program read its pictures from $assets"
fi
