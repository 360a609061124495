#!/usr/bin/python3
"""Compares `velk -G n` with the independent model for a list of game counts.

    compare.py <path to velk> [counts...]

A count is a number or a range such as 1-30.  For each n, runs the program with no input and the model, prints both summary
lines, and exits with status 1 when any of them differ (0 when all agree).
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = os.path.join(HERE, "velk_model.py")
DEFAULT_COUNTS = [1, 2, 3, 5, 8, 13]
SUMMARY = "Played "


def summary_of(output):
    """The summary line: the last line that starts like one (the screen may come before it)."""
    found = None
    for line in output.replace("\r", "\n").split("\n"):
        pos = line.find(SUMMARY)
        if pos >= 0:
            found = line[pos:].strip()
    return found if found is not None else output.strip()


def run_program(velk, n):
    started = time.monotonic()
    with open(os.devnull, "rb") as empty:
        proc = subprocess.run([velk, "-G", str(n)], stdin=empty, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=3600)
    text = proc.stdout.decode("latin-1")
    summary = summary_of(text)
    if text != summary + "\n":
        print("  note: the program wrote more than the summary line: %r" % text[:200])
    return summary, proc.returncode, time.monotonic() - started


def run_model(n):
    started = time.monotonic()
    proc = subprocess.run([sys.executable, MODEL, str(n)], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=36000)
    err = proc.stderr.decode("utf-8", "replace").strip()
    if err:
        print(err, file=sys.stderr)
    return proc.stdout.decode("latin-1").strip(), proc.returncode, time.monotonic() - started


def main(argv):
    if not argv:
        print("usage: compare.py <path to velk> [counts...]", file=sys.stderr)
        return 2
    velk = argv[0]
    counts = []
    for arg in argv[1:]:
        low, _, high = arg.partition("-")
        counts += list(range(int(low), int(high) + 1)) if high else [int(low)]
    counts = counts or DEFAULT_COUNTS
    failed = []
    for n in counts:
        got, rc, t_prog = run_program(velk, n)
        want, mrc, t_model = run_model(n)
        same = got == want and rc == 0 and mrc == 0
        print("n=%d %s (program %.2fs, model %.2fs)" % (n, "same" if same else "DIFFERENT",
                                                        t_prog, t_model))
        print("  program: %s (exit %d)" % (got, rc))
        print("  model:   %s (exit %d)" % (want, mrc))
        if not same:
            failed.append(n)
    if failed:
        print("differences for n = %s" % " ".join(str(n) for n in failed))
        return 1
    print("all %d count(s) agree" % len(counts))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
