#!/usr/bin/env python3
"""Runs builds of bench_engine in turn, three rounds each (ROUNDS=n for more), and prints a
Markdown table of the typical, failing, succeeding and typing cases: the lowest and highest round
of each build (µs per call, or per keystroke for typing), the ratio of each build's median to the
last one's, and the last build's median.

    [ROUNDS=5] bench/side_by_side.py OLD/bench_engine [...] NEW/bench_engine
"""
import collections
import os
import re
import subprocess
import sys

FILTER = "typical|failing|succeeding|typing"
ROUNDS = int(os.environ.get("ROUNDS", "3"))
LINE = re.compile(r"^(\S.*?)\s{2,}([0-9.]+) (ns|us)\s+[0-9.]+ (?:ns|us)\s+\d+(.*)$")


def run(exe):
    out = subprocess.run([exe, "--benchmark_filter=" + FILTER, "--benchmark_min_time=0.2"],
                         capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        m = LINE.match(line)
        if not m:
            continue
        per_key = re.search(r"per_keystroke_us=([0-9.]+)", m.group(4))
        micro = float(m.group(2)) / (1 if m.group(3) == "us" else 1000)
        yield m.group(1).strip(), float(per_key.group(1)) if per_key else micro


def main():
    builds = sys.argv[1:]
    if len(builds) < 2:
        sys.exit(__doc__)
    times = collections.defaultdict(lambda: collections.defaultdict(list))
    for _ in range(ROUNDS):
        for exe in builds:
            for name, value in run(exe):
                times[name][exe].append(value)
    for name, by_build in times.items():
        rounds = [sorted(by_build[exe]) for exe in builds]
        if not all(rounds):
            continue
        medians = [r[len(r) // 2] for r in rounds]
        ranges = " | ".join(f"{r[0]:.2f}–{r[-1]:.2f}" for r in rounds)
        ratios = " | ".join(f"{m / medians[-1]:.1f}×" for m in medians[:-1])
        print(f"| `{name}` | {ranges} | {ratios} | {medians[-1]:.2f} |")


if __name__ == "__main__":
    main()
