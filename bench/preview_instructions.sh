#!/usr/bin/env bash
# Instructions one keystroke's preview costs while a text is typed (callgrind counts them the
# same on every run, whatever the machine is doing): VelkorCalculator::preview() only, over
# bm_typing_in_window.
#   bench/preview_instructions.sh BENCH_WINDOW [seconds]
set -euo pipefail
bench=$1
seconds=${2:-3}
texts=("255+6505" "sqrt(144)+5^2" "sin(30)" "log(1000)" "1.234,5×2" "0.125*8")
for text in "${texts[@]}"; do
  filter="bm_typing_in_window/$(printf '%s' "$text" | sed 's/[()^*+.]/\\&/g')\$"
  out=$(QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    --toggle-collect='velkor::VelkorCalculator::preview()' "$bench" \
    --benchmark_filter="$filter" --benchmark_min_time="$seconds" 2>&1)
  total=$(awk '/Collected/ {print $NF}' <<<"$out")
  iterations=$(awk '/bm_typing/ {print $6}' <<<"$out")
  keys=$(printf '%s' "$text" | wc -m)
  echo "$text: $((total / (iterations * keys))) instructions per keystroke"
done
