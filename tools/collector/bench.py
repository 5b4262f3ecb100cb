#!/usr/bin/env python3
"""The collector's load benchmark (make collector-bench): 1,000 simulated
sessions posting batches into a collector on SQLite and on a scratch
PostgreSQL server (fsync on, as a real one runs), first at the pace the game
keeps (a batch every few seconds), then as fast as they are answered.

    bench.py BUILD [SECONDS]
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scratch_postgres import ScratchPostgres  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
SECONDS = sys.argv[2] if len(sys.argv) > 2 else "10"
COLLECTOR = os.path.join(BUILD, "tools/collector/trickrooms-collector")
BENCH = os.path.join(BUILD, "tools/collector/trickrooms-collector-bench")
# (what, seconds between a session's batches, events a batch)
SCENARIOS = [("15 events every 3 s", "3", "15"), ("60 events every 3 s", "3", "60"),
             ("100 events every second", "1", "100")]


def measure(args, env):
    proc = subprocess.Popen([COLLECTOR, "--port", "0"] + args, stdout=subprocess.PIPE, text=True, env=env)
    try:
        port = re.search(r":(\d+)/", proc.stdout.readline()).group(1)
        rows = []
        for what, every, events in SCENARIOS:
            out = subprocess.run([BENCH, f"http://127.0.0.1:{port}", "--sessions", "1000", "--seconds", SECONDS,
                                  "--every", every, "--events", events], capture_output=True, text=True).stdout
            offered = re.search(r"offered (\d+)", out).group(1)
            rate = re.search(r"s: (\d+) events/s", out).group(1)
            median, p99 = re.search(r"median ([\d.]+) ms, p99 ([\d.]+) ms", out).groups()
            failed = re.search(r"(\d+) failed", out).group(1)
            rows.append((what, offered, rate, median, p99, failed))
        return rows
    finally:
        proc.terminate()
        proc.wait()


def main():
    results = []
    with tempfile.TemporaryDirectory() as tmp:
        results.append(("SQLite", measure(["--data", tmp], None)))
    with ScratchPostgres() as pg:
        env = dict(os.environ, TR_COLLECTOR_POSTGRES=pg.conninfo)
        results.append(("PostgreSQL", measure(["--postgres"], env)))
    print(f"\n1,000 sessions, {SECONDS} s a scenario, on {os.cpu_count()} cores\n")
    print("| store | sessions send | offered events/s | stored events/s | median batch ms | p99 batch ms | failed |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for store, rows in results:
        for what, offered, rate, median, p99, failed in rows:
            print(f"| {store} | {what} | {offered} | {rate} | {median} | {p99} | {failed} |")


if __name__ == "__main__":
    main()
