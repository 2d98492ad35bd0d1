#!/usr/bin/env python3
"""Runs the same benchmarks of two builds in turn, round after round, and
prints each counter's median for both and their ratio (second / first), so
that a machine shared with other work weighs on both alike.

    bench/side_by_side.py OLD/qel_bench NEW/qel_bench FILTER [ROUNDS] [COUNTER...]
"""
import json
import statistics
import subprocess
import sys


def run(binary, pattern):
    out = subprocess.run([binary, "--benchmark_filter=" + pattern, "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


def main():
    old, new, pattern = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    counters = sys.argv[5:] or ["cpu_time"]
    seen = {}
    for _ in range(rounds):
        for which, binary in (("old", old), ("new", new)):
            for name, b in run(binary, pattern).items():
                for c in counters:
                    if c in b:
                        seen.setdefault((name, c), {"old": [], "new": []})[which].append(float(b[c]))
    for (name, c), v in seen.items():
        if v["old"] and v["new"]:
            o, n = statistics.median(v["old"]), statistics.median(v["new"])
            print(f"{name:70s} {c:20s} old {o:12.6g} new {n:12.6g} new/old {n / o:6.3f}")


if __name__ == "__main__":
    main()
