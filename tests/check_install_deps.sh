#!/usr/bin/env bash
# install_deps waits for a lock another process holds, says who holds it, and gives up at its
# limit: checked on a scratch file locked for two seconds.
#   check_install_deps.sh <install_deps> <scratch dir>
set -euo pipefail
# shellcheck source=../scripts/install_deps
source "$1"
mkdir -p "$2"
lock="$2/lock"
: >"$lock"

[ -z "$(lock_holder "$lock")" ] || { echo "a free file reported as held" >&2; exit 1; }
flock "$lock" sleep 2 &
holder=$!
sleep 0.3
start=$(date +%s%N)
message=$(wait_for_locks 30 "$lock" 2>&1)
waited_ms=$((($(date +%s%N) - start) / 1000000))
wait "$holder"
grep -q "^install_deps: waiting for process [0-9]* (flock), which holds $lock" <<<"$message" ||
  { echo "no waiting message: $message" >&2; exit 1; }
[ "$waited_ms" -ge 1000 ] || { echo "returned after $waited_ms ms, before the lock was free" >&2; exit 1; }

flock "$lock" sleep 5 &
holder=$!
sleep 0.3
if message=$(wait_for_locks 1 "$lock" 2>&1); then
  echo "did not give up" >&2
  exit 1
fi
kill "$holder"
grep -q "giving up" <<<"$message" || { echo "no message on giving up: $message" >&2; exit 1; }
echo "install_deps waits for a held lock and gives up at its limit"
