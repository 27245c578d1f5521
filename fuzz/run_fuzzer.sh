#!/usr/bin/env bash
# Runs the fuzzer with the bounds every input must keep (1 s, no allocation of 256 MB, 400 bytes),
# seeded from fuzz/seeds.txt (one expression per line):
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
# The engine's bound is on its allocations. The process's resident size is bounded more loosely:
# ASan's allocator keeps the peak of every size class and its stack depot grows with the run
# (about 175 MB after 40 000 inputs, while the live heap stays near 30 MB), so a long run
# would pass 256 MB without any input needing it.
"$fuzzer" -max_total_time="$seconds" -timeout=1 -malloc_limit_mb=256 -rss_limit_mb=1024 \
  -max_len=400 \
  -dict="$here/dictionary.txt" -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$@" \
  "$work/corpus" "$work/seeds"
found=$(find "$work/artifacts" -type f | sed -n 1,5p) # sed reads on: no SIGPIPE for find
if [ -n "$found" ]; then
  echo "failing inputs: $found" >&2
  exit 1
fi
