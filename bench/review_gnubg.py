#!/usr/bin/python3
"""The review's error rate beside GNU Backgammon's analysis of the same game.

Plays one game as Black against velk (level 1) in a pseudo-terminal, with
the record kept (-o): at each move Black types one of the moves the hint
shows, in turn the first, second and third (so that the game has errors to
count), rolls at every roll prompt and takes every double. At the game's end
the review's rows give Black's error rate and the computer's, and its
key r Black's costliest decisions, which are printed too. The record is
then imported into gnubg (after `set jacoby off` and `set beavers 0`) and
analysed with `analyse match`; gnubg's error rate per player is printed
beside velk's, with the ratio. The two should lie within 30 % of each other;
they differ because gnubg's analysis looks deeper (2-ply by default) and
judges moves by cubeful equity, where the review's judge looks at each
position alone, moves by cubeless equity; in one game a few large errors,
a cube decision above all, weigh heavily. Exit status 0 within 30 %, 1
outside.

usage: review_gnubg.py <path to velk> [SEED_TRIES (1)]
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "record"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import gnubg  # noqa: E402
import vt  # noqa: E402

GNUBG_SIDE = r'''
import os
record = os.environ["REVIEW_RECORD"]
for c in ["set jacoby off", "set beavers 0", "set player 0 human", "set player 1 human", "import mat " + record,
          "analyse match", "show statistics match"]:
    gnubg.command(c)
'''


def play(binary, path):
    """One game as Black; returns the review's rows at its end."""
    with vt.Term(binary, ["-o", path], rows=24) as t:
        vt.start_human_game(t, "b")
        choice = 0
        while True:
            prompt = vt.wait_for_any(t, ["Return to roll: ", "Your move: ", "Do you accept? ", "Another game? "],
                                     timeout=120)
            if prompt == "Another game? ":
                rows = [t.row(r).rstrip() for r in (17, 18, 19)]
                return rows, costliest(t)
            if prompt == "Do you accept? ":
                t.settle()  # keys typed before the question is asked are dropped
                t.send("y")
                t.wait_until(lambda: "Do you accept? Yes" in t.text(), "the take")
                continue
            t.at_prompt(prompt)
            if prompt == "Return to roll: ":
                t.send("\r")
                t.wait_until(lambda: not t.waiting_at("Return to roll: "), "the roll", timeout=60)
                continue
            t.send("hint\r")
            t.wait_until(lambda: t.row(21).startswith("1. "), "the hint")
            t.settle(0.1)
            moves = [re.match(r"\d\. (\S+(?: \S+)*?) +[+-]\d\.\d{3}", t.row(r)) for r in (21, 22, 23)]
            moves = [m.group(1) for m in moves if m]
            t.send(moves[choice % len(moves)] + "\r")
            choice += 1
            t.wait_until(lambda: not t.waiting_at("Your move: "), "the move", timeout=60)


def costliest(t):
    """The review's costliest decisions (key r), each as its two rows; then
    the run is ended."""
    t.send("r")
    t.wait_until(lambda: t.row(17).startswith("Costly decision 1 of "), "the costliest decision")
    count = int(re.match(r"Costly decision 1 of (\d)\.", t.row(17)).group(1))
    shown = []
    for number in range(1, count + 1):
        t.wait_until(lambda: t.row(17).startswith("Costly decision %d of " % number), "a costly decision")
        t.settle(0.1)
        shown.append(t.row(18).rstrip() + " | " + t.row(19).rstrip())
        t.send(" ")
    t.wait_until(lambda: t.row(17).startswith("Your game: "), "the question again")
    t.send("n")
    t.wait_exit()
    return shown


def gnubg_rates(record):
    """gnubg's error rates (mEMG per decision) for White (player 0) and Black."""
    os.environ["REVIEW_RECORD"] = record
    out = gnubg.run_python(GNUBG_SIDE, timeout=1200)
    for line in out.splitlines():
        if line.strip().startswith("Error rate mEMG"):
            figures = re.findall(r"([+-]?\d+\.\d+)\s*\(", line)
            if len(figures) >= 2:
                return abs(float(figures[0])), abs(float(figures[1])), line.strip()
    raise SystemExit("no error rate in gnubg's statistics:\n" + out)


def velk_rates(rows):
    person = re.search(r"Per decision: ([\d.]+) mEMG", rows[1])
    computer = re.search(r"The computer: ([\d.]+) mEMG", rows[2])
    if not person:
        raise SystemExit("no review at the game's end: %r" % rows)
    return float(person.group(1)), float(computer.group(1)) if computer else None


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    gnubg.require_gnubg()
    with tempfile.TemporaryDirectory() as work:
        record = os.path.join(work, "game.mat")
        rows, costly = play(sys.argv[1], record)
        person, computer = velk_rates(rows)
        white, black, gnubg_line = gnubg_rates(record)
    print("review's rows:", *rows, sep="\n  ")
    print("the review's costliest decisions:", *costly, sep="\n  ")
    print("gnubg's statistics (White, then Black):\n  " + gnubg_line)
    print("Black (the person): velk %.1f mEMG, gnubg %.1f mEMG, ratio %.2f" % (person, black, person / black))
    if computer is not None:
        print("White (level 1):    velk %.1f mEMG, gnubg %.1f mEMG, ratio %.2f" % (computer, white,
                                                                                 computer / white))
    return 0 if abs(person / black - 1) <= 0.30 else 1


if __name__ == "__main__":
    sys.exit(main())
