#!/usr/bin/env bash
# Instructions velkor_eval spends on one line, for the typical lines and their failing prefixes:
# callgrind over 10 000 copies of each, less a run on empty input (the process start).
#   bench/line_instructions.sh VELKOR_EVAL [lines]
set -euo pipefail
eval_tool=$1
lines=${2:-10000}
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$eval_tool" 2>&1 >/dev/null |
    awk '/Collected/ {print $NF}'
}
start=$(count </dev/null)
texts=("255+6505" "sqrt(144)+5^2" "sin(30)" "1.234,5×2" "log(1000)" "fact(25)" "(250 + 175) ÷ 5"
       "2^-15" "12.500,75 − 3.250,5" "2+" "sqrt(144)+5^" "sin(30)+cos(" "(250 + 175) ÷" "fac")
for text in "${texts[@]}"; do
  total=$(printf '%s\n' "$text" | awk -v n="$lines" '{ for (i = 0; i < n; i++) print }' | count)
  echo "$text: $(( (total - start) / lines )) instructions a line"
done
