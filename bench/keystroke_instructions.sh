#!/usr/bin/env bash
# Instructions one whole keystroke costs (the field, the preview, the reading notice, the
# painting), counted by callgrind: a doubtful text with the notice open beside the same
# keystrokes on its Turkish form; and one key right after Return (an operator, a digit).
#   bench/keystroke_instructions.sh BENCH_WINDOW [iterations]
set -euo pipefail
bench=$1
iterations=${2:-100}
for name in "short, doubtful" "short, plain" "300 characters, doubtful" "300 characters, plain"; do
  out=$(VELKOR_TYPING_ITERATIONS=$iterations QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null --toggle-collect='*::keystroke(*' \
    "$bench" --benchmark_filter="bm_keystroke/$name/" 2>&1)
  grep -q bm_keystroke <<<"$out" || { echo "$name: not in this build"; continue; }
  total=$(awk '/Collected/ {print $NF}' <<<"$out")
  echo "$name: $((total / (iterations * 2))) instructions per keystroke"
done
for name in operator digit; do
  out=$(VELKOR_TYPING_ITERATIONS=$iterations QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null --toggle-collect='*::key_after_return(*' \
    "$bench" --benchmark_filter="bm_key_after_return/$name" 2>&1)
  grep -q bm_key_after_return <<<"$out" || { echo "after Return, $name: not in this build"; continue; }
  total=$(awk '/Collected/ {print $NF}' <<<"$out")
  echo "after Return, $name: $((total / iterations)) instructions per keystroke"
done
