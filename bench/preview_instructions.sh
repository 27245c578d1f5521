#!/usr/bin/env bash
# Instructions one keystroke's preview costs while a text is typed, counted by callgrind (the
# same on every run, whatever the machine is doing): VelkorCalculator::preview() alone, over a
# fixed number of bm_typing_in_window iterations.
#   bench/preview_instructions.sh BENCH_WINDOW [iterations]
set -euo pipefail
bench=$1
iterations=${2:-200}
texts=("255+6505" "sqrt(144)+5^2" "sin(30)" "log(1000)" "1.234,5×2" "0.125*8")
for text in "${texts[@]}"; do
  filter="bm_typing_in_window/$(printf '%s' "$text" | sed 's/[()^*+.]/\\&/g')/iterations:"
  out=$(VELKOR_TYPING_ITERATIONS=$iterations QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null --toggle-collect='velkor::VelkorCalculator::preview()' \
    "$bench" --benchmark_filter="$filter" 2>&1)
  grep -q bm_typing <<<"$out" || { echo "$text: not in this build"; continue; }
  total=$(awk '/Collected/ {print $NF}' <<<"$out")
  keys=$(printf '%s' "$text" | wc -m)
  echo "$text: $((total / (iterations * keys))) instructions per keystroke"
done
