"""GNU Backgammon as a peer for the record and ID tests: finding it, running
a script of its commands, and the seats and numbering it shares with velk.

White is gnubg's player 0 (the left column of a match file), Black its
player 1. A velk board is a list of 26 (white, black) pairs, index 0 Black's
bar and 25 White's bar; a side's own point i is board point i for White and
25 - i for Black.
"""

import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77  # the exit status ctest reads as a skipped test

GNUBG_CANDIDATES = ["/usr/games/gnubg", "gnubg"]

# Every script starts with velk's house settings: no Jacoby rule, no beavers.
PREAMBLE = ["set jacoby off", "set beavers 0"]


def find_gnubg():
    for candidate in GNUBG_CANDIDATES:
        path = shutil.which(candidate)
        if path:
            return path
    return None


def require_gnubg():
    """The path of gnubg, or a skip with a clear message when it is not installed."""
    path = find_gnubg()
    if path is None:
        print("SKIPPED: GNU Backgammon (gnubg) is not installed; scripts/setup.sh installs it")
        sys.exit(SKIP)
    return path


def run_script(commands, timeout=600, house_rules=True):
    """Runs gnubg without a window on the commands (after velk's house
    settings, unless told otherwise); returns what it printed."""
    gnubg = require_gnubg()
    with tempfile.TemporaryDirectory() as home:
        script = os.path.join(home, "script")
        with open(script, "w") as f:
            f.write("\n".join((PREAMBLE if house_rules else []) + list(commands)) + "\n")
        # A home of its own: no settings of the user's, nothing left behind.
        env = dict(os.environ, HOME=home)
        p = subprocess.run([gnubg, "-t", "-q", "-r", "-c", script], stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout, env=env)
        return p.stdout.decode("utf-8", "replace")


def own_index(side, point):
    """The board index of a side's own point (1 to 24, its bar 25)."""
    return point if side == "W" else 25 - point


def simple_board(board, side):
    """gnubg's `set board simple` integers for the side on roll: its bar,
    points 1 to 24 in its own numbering (its checkers positive, the other
    side's negative), the other side's bar."""
    mine = 0 if side == "W" else 1
    theirs = 1 - mine
    values = [board[own_index(side, 25)][mine]]
    for point in range(1, 25):
        pair = board[own_index(side, point)]
        values.append(pair[mine] if pair[mine] else -pair[theirs])
    other = "B" if side == "W" else "W"
    values.append(board[own_index(other, 25)][theirs])
    return values


def run_python(source, timeout=600):
    """Runs a Python script inside gnubg without a window (its `gnubg` module
    at hand; velk's house settings are the script's to make); returns what it
    printed."""
    gnubg = require_gnubg()
    with tempfile.TemporaryDirectory() as home:
        script = os.path.join(home, "script.py")
        with open(script, "w") as f:
            f.write(source)
        env = dict(os.environ, HOME=home)
        p = subprocess.run([gnubg, "-t", "-q", "-r", "-p", script], stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout, env=env)
        return p.stdout.decode("utf-8", "replace")
