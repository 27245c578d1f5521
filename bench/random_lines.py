#!/usr/bin/env python3
"""Writes random velkor_eval input made of the pieces people type (digits and Turkish
separators, operators and display symbols, "%" before and after numbers, brackets, names,
calls, spaces, a final "="), for comparing the answers of two builds line by line.

    bench/random_lines.py [lines] [seed] > random.txt      (defaults: 50000 lines, seed 11)
"""
import random
import sys

PIECES = [
    "0", "1", "2", "5", "7", "12", "125", "1.500", "0.125", "1,5", "12,50", "1.234,5", "2.5",
    "1,111.29", "6.022e23", "1e3", "2,5e-3", "21.12.2026", "1.2.3",
    "+", "-", "*", "/", "//", "^", "**", "×", "÷", "−", "%", "%", "√", "π",
    "(", ")", "(", ")", ", ", ",", " ", " ", "=", "#",
    "pi", "e", "x", "sin(", "sqrt(", "fact(", "pow(", "round(", "ln(", "True", "not ", "<",
]


def line(rng):
    return "".join(rng.choice(PIECES) for _ in range(rng.randint(1, 10)))


def main():
    lines = int(sys.argv[1]) if len(sys.argv) > 1 else 50000
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 11)
    sys.stdout.write("".join(line(rng) + "\n" for _ in range(lines)))


if __name__ == "__main__":
    main()
