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
here=$(dirname "$0")
bash "$here/reads_pictures.sh" "$prefix/bin/velkor_calculator" "$assets" "$2/trace.log"
rm -rf "$assets"
bash "$here/reads_pictures.sh" "$prefix/bin/velkor_calculator" "$assets" "$2/trace.log" --without
