#!/usr/bin/env python3
"""Writes a file of mixed velkor_eval input: typical texts and the failures typing leaves
(12 of the 27 texts fail, about 45 % of the lines).

    bench/mixed_lines.py [lines] [seed] > mixed.txt      (defaults: 20000 lines, seed 7)
"""
import random
import sys

TEXTS = [
    # succeeding
    "255+6505", "sqrt(144)+5^2", "sin(30)", "log(1000)", "1.234,5×2", "sin(30)+cos(60)",
    "(250 + 175) ÷ 5", "fact(25)", "2^15", "pi*2", "12,5*4", "round(2,675, 2)", "1/3",
    "abs(-7)", "ln(8, 2)",
    # failing
    "2+", "(2", "2)", "sin(", "(250 + 175) ÷", "fac", "x+1", "7÷0", "log(0)", "sqrt(-1)",
    "1 2", "'a'",
]


def main():
    lines = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 7)
    sys.stdout.write("".join(rng.choice(TEXTS) + "\n" for _ in range(lines)))


if __name__ == "__main__":
    main()
