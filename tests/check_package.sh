#!/usr/bin/env bash
# The Debian package: lintian finds no error or warning and no missing hardening, its control
# lists the libraries and the symbol font, and the program unpacked from it starts and reads its
# pictures from that tree.
#   check_package.sh <package.deb> <scratch dir>
set -euo pipefail
deb=$1
rm -rf "$2" && mkdir -p "$2"
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
  echo "$report" >&2
  exit 1
fi
# Built with Debian's hardening flags: lintian reports a missing one only as information.
if grep -o 'hardening-[a-z-]*' <<<"$(lintian -I "$deb" 2>&1)"; then
  echo "the programs lack hardening" >&2
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libgmp10 libmpfr6 fonts-symbola; do
  grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends" >&2; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || { echo "Recommends lacks qt6-wayland" >&2; exit 1; }
# Read whole before searching: grep -q stops early, and the writer's SIGPIPE would fail the pipe.
info=$(dpkg-deb -I "$deb")
grep -q "Depends: .*libqt6widgets6" <<<"$info" || { echo "dpkg-deb -I lists no Depends" >&2; exit 1; }
dpkg-deb -x "$deb" "$2/root"
for file in usr/bin/velkor_calculator usr/bin/velkor_eval usr/share/man/man1/velkor_eval.1.gz \
  usr/share/applications/velkor_calculator.desktop usr/share/doc/velkor-hesap-makinesi/copyright; do
  test -s "$2/root/$file" || { echo "the package lacks /$file" >&2; exit 1; }
done
# The menu entry starts the program the package puts on the PATH.
exec_line=$(grep -m1 '^Exec=' "$2/root/usr/share/applications/velkor_calculator.desktop")
[ "${exec_line#Exec=}" = velkor_calculator ] || { echo "menu entry runs $exec_line" >&2; exit 1; }
answer=$(printf '1.234,5×2\n' | "$2/root/usr/bin/velkor_eval")
[ "$answer" = 2.469 ] || { echo "the unpacked velkor_eval answered $answer" >&2; exit 1; }
bash "$(dirname "$0")/reads_pictures.sh" "$2/root/usr/bin/velkor_calculator" \
  "$2/root/usr/share/velkor_calculator/assets" "$2/trace.log"
echo "the package is clean, lists its dependencies and its program starts from the unpacked tree"
