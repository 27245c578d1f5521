#!/usr/bin/env bash
# The build's tools refuse what they cannot do, with a message and a non-zero exit:
# velkor_screenshot on an unknown option, an expression after an option, an unwritable path.
#   check_tools.sh <velkor_screenshot> <scratch dir>
set -uo pipefail
shot=$1
mkdir -p "$2"
expect() {
  local status=$1 pattern=$2
  shift 2
  local output
  output=$(QT_QPA_PLATFORM=offscreen "$@" 2>&1)
  local got=$?
  if [ "$got" -ne "$status" ] || ! grep -q "$pattern" <<<"$output"; then
    echo "FAIL: $* gave $got: $output" >&2
    exit 1
  fi
}
expect 2 "bilinmeyen seçenek: --bogus" "$shot" "$2/a.png" --bogus
# Options first are options, never a picture's path.
expect 0 "kullanım: velkor_screenshot" "$shot" --help
expect 2 "bilinmeyen seçenek: --bogus" "$shot" --bogus
expect 2 "önce çıktı dosyası gelmeli: --calculate" "$shot" --calculate 2+2
test ! -e ./--help && test ! -e ./--bogus
expect 2 "ifade seçeneklerden önce gelmeli: 2+2" "$shot" "$2/a.png" --calculate 2+2
expect 1 "yazılamadı" "$shot" "$2/missing/a.png" 2+2
expect 0 "" "$shot" "$2/a.png" 2+2 --calculate
test -s "$2/a.png"
echo "velkor_screenshot refuses bad arguments and unwritable paths"
