#!/usr/bin/env bash
# Installs the build into a fresh prefix, validates the desktop entry and the AppStream file
# there and starts the installed program offscreen until it has read both pictures from that
# prefix; then, with the pictures gone, checks that it looks for them nowhere else.
#   check_install.sh <build dir> <scratch dir>
set -euo pipefail
build=$1
prefix=$2/prefix
rm -rf "$2" && mkdir -p "$2"
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/velkor_calculator.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/tr.com.velkor.calculator.metainfo.xml"
for page in velkor_calculator velkor_eval; do
  test -s "$prefix/share/man/man1/$page.1.gz"
done
for size in 16 24 32 48 64 128 256; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/velkor_calculator.png"
done

assets="$prefix/share/velkor_calculator/assets"
trace=$2/trace.log
pid=
start() {
  : >"$trace"
  QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=openat,newfstatat,statx,access -o "$trace" \
    "$prefix/bin/velkor_calculator" &
  pid=$!
}
# Killing strace would only detach it: end the traced program, then strace ends with it.
stop() {
  local program
  program=$(awk 'NR == 1 { print $1 }' "$trace")
  [ -n "$program" ] && kill "$program" 2>/dev/null || kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
opened() { grep -q "openat(.*\"$assets/$1\", O_RDONLY[^)]*) = [0-9]" "$trace" 2>/dev/null; }
tried() { grep -q "\"$assets/$1\"" "$trace" 2>/dev/null; }
wait_for() {
  for _ in $(seq 100); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
both_opened() { opened velkor_calculator_logo.png && opened velkor_calculator.ico; }

start
if ! wait_for both_opened; then
  stop
  echo "the installed program did not read its pictures from $assets" >&2
  grep -E 'assets|velkor' "$trace" >&2 || true
  exit 1
fi
stop
echo "the installed program read its pictures from $assets"

rm -rf "$assets"
start
if ! wait_for tried velkor_calculator_logo.png || ! kill -0 "$pid" 2>/dev/null; then
  stop
  echo "without its pictures the installed program did not start and look for them" >&2
  exit 1
fi
sleep 0.3
stop
elsewhere=$(grep -E 'velkor_calculator(_logo\.png|\.ico)' "$trace" | grep -v "\"$prefix/" || true)
if [ -n "$elsewhere" ]; then
  echo "without its pictures the installed program looked outside $prefix:" >&2
  echo "$elsewhere" >&2
  exit 1
fi
echo "without its pictures the installed program started and looked only in $prefix"
