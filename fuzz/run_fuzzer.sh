#!/usr/bin/env bash
# Runs the fuzzer with the bounds every input must keep (1 s, 256 MB, 400 bytes), seeded from
# fuzz/seeds.txt (one expression per line):
#   run_fuzzer.sh <fuzzer> <work dir> <seconds> [extra libFuzzer options...]
set -euo pipefail
fuzzer=$1 work=$2 seconds=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
# The memory bound is for the engine: keep ASan's quarantine of freed blocks from filling it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
n=0
while IFS= read -r line; do
  n=$((n + 1))
  printf '%s' "$line" >"$work/seeds/seed-$n"
done <"$here/seeds.txt"
"$fuzzer" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=256 -max_len=400 \
  -dict="$here/dictionary.txt" -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$@" \
  "$work/corpus" "$work/seeds"
found=$(find "$work/artifacts" -type f | sed -n 1,5p) # sed reads on: no SIGPIPE for find
if [ -n "$found" ]; then
  echo "failing inputs: $found" >&2
  exit 1
fi
