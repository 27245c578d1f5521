#!/usr/bin/env bash
# When the program cannot show itself (no display at all, a display that cannot be opened, a
# platform Qt does not have, a display lost while it runs) it says so in one Turkish line and
# one English one and exits 1, without Qt's English text or its abort.
#   check_display_messages.sh <program>
set -uo pipefail
program=$1

# expect <name> <Turkish line start> <pattern in the English line> <command...>
expect() {
  local name=$1 turkish=$2 english=$3 output status
  shift 3
  output=$("$@" 2>&1)
  status=$?
  echo "$name: $output"
  [ "$status" -eq 1 ] || { echo "$name: exit status $status, not 1" >&2; exit 1; }
  [ "$(wc -l <<<"$output")" -eq 2 ] || { echo "$name: not the two lines" >&2; exit 1; }
  grep -q "^velkor_calculator: $turkish" <<<"$(head -n 1 <<<"$output")" ||
    { echo "$name: no Turkish line" >&2; exit 1; }
  grep -q "^velkor_calculator: .*$english" <<<"$(tail -n 1 <<<"$output")" ||
    { echo "$name: no English line" >&2; exit 1; }
}

quiet="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
expect "no display" "grafik ekran bulunamadı" "QT_QPA_PLATFORM=offscreen" $quiet "$program"
# A display named but not there (no server listens on :987).
expect "display not there" "grafik ekran açılamadı (:987)" "(:987) could not be opened" \
  $quiet DISPLAY=:987 "$program"
# A platform this Qt does not have: named, with the ones it has.
expect "unknown platform" '"bogus" adlı grafik platformu yok; bu kurulumdakiler: .*offscreen.*xcb' \
  'no graphical platform "bogus"; this installation has: .*xcb' \
  $quiet QT_QPA_PLATFORM=bogus "$program"
# Qt's own -display names the X display when DISPLAY is not set.
expect "-display not there" "grafik ekran açılamadı (:987)" "(:987) could not be opened" \
  $quiet "$program" -display :987
expect "unknown -platform" '"foo", "bar" adlı grafik platformu yok' 'no graphical platform "foo", "bar"' \
  $quiet "$program" -platform "foo;bar:option=1"

# The X server ends under the running program, once its window is up.
exec 3< <(exec Xvfb -displayfd 1 -nolisten tcp 2>/dev/null)
server=$!
read -r number <&3 || { echo "Xvfb did not start" >&2; exit 1; }
lose_display() {
  "$program" &
  local calculator=$! tries
  for tries in $(seq 200); do
    xdotool search --onlyvisible --name Velkor >/dev/null 2>&1 && break
    sleep 0.05
  done
  kill "$server"
  wait "$calculator"
}
export -f lose_display
export program server
expect "display lost" "grafik ekranla bağlantı koptu (:$number)" "(:$number) was lost" \
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$number" XDG_RUNTIME_DIR="$(mktemp -d)" \
  bash -c lose_display
kill "$server" 2>/dev/null

# The Wayland compositor ends under the running program. Qt's event thread and its GUI thread
# both see the break, so the two lines must come once however the threads meet: a few runs.
if command -v sway >/dev/null && command -v swaymsg >/dev/null; then
  compositor_dir=$(mktemp -d)
  printf 'output HEADLESS-1 resolution 1280x800\n' >"$compositor_dir/config"
  as_compositor=()
  if [ "$(id -u)" -eq 0 ]; then # sway refuses root
    chown -R nobody: "$compositor_dir"
    as_compositor=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
  fi
  lose_compositor() {
    local tries
    for tries in $(seq 200); do
      swaymsg -t get_tree 2>/dev/null | grep -q '"name": "Velkor' && break
      sleep 0.05
    done
    kill "$compositor"
  }
  for run in 1 2 3 4 5; do
    rm -f "$compositor_dir"/wayland-* "$compositor_dir"/sway-ipc.*
    env -i PATH="$PATH" HOME="$compositor_dir" XDG_RUNTIME_DIR="$compositor_dir" \
      WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
      "${as_compositor[@]}" sway -c "$compositor_dir/config" >/dev/null 2>&1 &
    compositor=$!
    for tries in $(seq 200); do
      ls "$compositor_dir"/wayland-? "$compositor_dir"/sway-ipc.*.sock >/dev/null 2>&1 && break
      sleep 0.05
    done
    socket=$(ls "$compositor_dir"/wayland-?)
    export SWAYSOCK compositor
    SWAYSOCK=$(ls "$compositor_dir"/sway-ipc.*.sock)
    export -f lose_compositor
    expect "compositor lost, run $run" "grafik ekranla bağlantı koptu ($socket)" \
      "($socket) was lost" \
      env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
      XDG_RUNTIME_DIR="$(mktemp -d)" bash -c '"$program" & lose_compositor; wait $!'
    wait "$compositor" 2>/dev/null
  done
  rm -rf "$compositor_dir"
fi
echo "every display failure is told in Turkish and English"
