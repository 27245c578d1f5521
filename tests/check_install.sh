#!/usr/bin/env bash
# Installs the build into a fresh prefix, validates the desktop files there and starts the
# installed program offscreen until it has read both pictures from that prefix.
#   check_install.sh <build dir> <scratch dir>
set -euo pipefail
build=$1
prefix=$2/prefix
rm -rf "$2" && mkdir -p "$2"
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix/share/applications/velkor_calculator.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/tr.com.velkor.calculator.metainfo.xml"
for size in 16 24 32 48 64 128 256; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/velkor_calculator.png"
done

assets="$prefix/share/velkor_calculator/assets"
trace=$2/openat.log
QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=openat -o "$trace" "$prefix/bin/velkor_calculator" &
pid=$!
# Killing strace would only detach it: end the traced program, then strace ends with it.
stop() {
  local program
  program=$(awk 'NR == 1 { print $1 }' "$trace")
  [ -n "$program" ] && kill "$program" 2>/dev/null || kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
found() { grep -q "\"$assets/$1\", O_RDONLY[^)]*) = [0-9]" "$trace" 2>/dev/null; }
for _ in $(seq 100); do
  if found velkor_calculator_logo.png && found velkor_calculator.ico; then
    stop
    echo "the installed program read its pictures from $assets"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
stop
echo "the installed program did not read its pictures from $assets" >&2
grep -E 'assets|velkor' "$trace" >&2 || true
exit 1
