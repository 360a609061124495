#!/usr/bin/python3
"""The head-to-head referee against GNU Backgammon: gnubg seated against
itself scores exactly nothing, and an engine that answers a move it may not
play, or one that can not be read, stops the run with the position.
Skipped where gnubg is not installed.

usage: head_to_head_referee_test.py
"""

import os
import stat
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "bench", "head_to_head.py")
GNUBG = "/usr/games/gnubg"
SKIP = 77

# A stand-in engine: every move request gets the same answer; it never
# doubles and always takes.
STAND_IN = """#!/usr/bin/python3
import sys
for line in sys.stdin:
    word = line.split()[0]
    print({"move": %r, "double": "no double", "take": "take"}[word], flush=True)
"""

STOPS = [
    # the stand-in's move, what the stop says
    ("6/off", "is illegal; gnubg's legal moves: "),    # bears off with every checker out
    ("13/11", "is illegal; gnubg's legal moves: "),   # plays one die of two, never the whole roll
    ("hello", "can not be played"),
    ("error no reason", "velk answered 'error no reason'"),
]


def run(*args):
    return subprocess.run([sys.executable, SCRIPT] + list(args), capture_output=True, text=True, timeout=300)


def main():
    if not os.access(GNUBG, os.X_OK):
        print("SKIPPED: GNU Backgammon (gnubg) is not installed; scripts/setup.sh installs it")
        return SKIP
    failures = []
    for cube in ([], ["--cube"]):
        p = run("--self", "--pairs", "2", "--seed", "5", *cube)
        if p.returncode != 0 or "points per game: +0.000 ± 0.000" not in p.stdout:
            failures.append("gnubg against itself %s: %s%s" % (cube, p.stdout, p.stderr))
    with tempfile.TemporaryDirectory() as work:
        for answer, said in STOPS:
            engine = os.path.join(work, "engine")
            with open(engine, "w") as f:
                f.write(STAND_IN % answer)
            os.chmod(engine, stat.S_IRWXU)
            p = run("--velk", engine, "--pairs", "1")
            stop = p.stderr.strip().splitlines()[-1] if p.stderr.strip() else ""
            if p.returncode != 1 or said not in stop or "move " not in stop:
                failures.append("a stand-in answering %r: status %d, %r" % (answer, p.returncode, stop))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
