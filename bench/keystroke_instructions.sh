#!/usr/bin/env bash
# Instructions one whole keystroke costs (the field, the preview, the reading notice, the
# painting), counted by callgrind: a doubtful text with the notice open beside the same
# keystrokes on its Turkish form; and one key right after Return (an operator, a digit).
#   bench/keystroke_instructions.sh BENCH_WINDOW [iterations]
set -euo pipefail
bench=$1
iterations=${2:-100}
# count FUNCTION BENCHMARK KEYS_AN_ITERATION LABEL
count() {
  local out total
  out=$(VELKOR_TYPING_ITERATIONS=$iterations QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null --toggle-collect="*::$1(*" \
    "$bench" --benchmark_filter="$2" 2>&1)
  grep -q "${2%%/*}" <<<"$out" || { echo "$4: not in this build"; return; }
  total=$(awk '/Collected/ {print $NF}' <<<"$out")
  echo "$4: $((total / (iterations * $3))) instructions per keystroke"
}
for name in "short, doubtful" "short, plain" "300 characters, doubtful" "300 characters, plain"; do
  count keystroke "bm_keystroke/$name/" 2 "$name"
done
for name in operator digit; do
  count key_after_return "bm_key_after_return/$name" 1 "after Return, $name"
done
