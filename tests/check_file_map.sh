#!/usr/bin/env bash
# docs/architecture.md names every file of the engine and the window, and no file that is gone.
#   check_file_map.sh <source dir>
set -euo pipefail
cd "$1"
map=docs/architecture.md
status=0
for file in app/engine/*.h app/engine/*.cpp app/window/*.h app/window/*.cpp; do
  name=$(basename "$file")
  base=${name%.*}
  grep -qF -e "\`$name\`" -e "\`$base.{h,cpp}\`" "$map" || { echo "$map does not name $file" >&2; status=1; }
done
while read -r named; do
  for file in "app/engine/$named" "app/window/$named"; do [ -e "$file" ] && continue 2; done
  echo "$map names $named, which is not in app/engine or app/window" >&2
  status=1
done < <(sed -n '/^## The engine/,/^## Pictures/p' "$map" | grep -o '`[a-z_]*\.\(h\|cpp\)`' | tr -d '`')
[ "$status" -eq 0 ] && echo "the file map names every file of app/engine and app/window"
exit "$status"
