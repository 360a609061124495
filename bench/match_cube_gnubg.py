#!/usr/bin/python3
"""Level 2's cube in a match beside GNU Backgammon's 0-ply cube analysis, on
the same chances: positions of level-2 self-play at random scores of a match
to 7 are put to gnubg (`set matchid`, `set board`, `hint`); gnubg's own
chances for each are handed to velk's match cube (velk_match_cube
verdicts), so that only the cube's model is compared, not the networks.
Prints how often the double verdict (double, no double, too good) and the
take agree, and the positions where they do not. Run by hand, not in CI.

usage: bench/match_cube_gnubg.py BUILD_DIR [POSITIONS [SEED]]
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "record"))
import gnubg  # noqa: E402

MARKER = "end_of_position"
CHANCES = re.compile(r"\n\s+([\d.]+) ([\d.]+) ([\d.]+) - (-?[\d.]+) ([\d.]+) ([\d.]+)")


def gnubg_verdict(analysis):
    """gnubg's verdict and its answer to the double, from its hint."""
    proper = re.search(r"Proper cube action: (.*)", analysis).group(1)
    verdict = ("double" if proper.startswith("Double") else
               "too good" if proper.startswith("Too good") else "no double")
    take = float(re.search(r"Double, take\s+([\d.]+)%", analysis).group(1))
    passed = float(re.search(r"Double, pass\s+([\d.]+)%", analysis).group(1))
    return verdict, "take" if take <= passed else "pass", proper


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    build = sys.argv[1]
    count = sys.argv[2] if len(sys.argv) > 2 else "400"
    seed = sys.argv[3] if len(sys.argv) > 3 else "1"
    tool = os.path.join(build, "velk_match_cube")
    positions = [line.split() for line in
                 subprocess.run([tool, "positions", count, seed], capture_output=True, text=True,
                                check=True).stdout.splitlines()]
    commands = ["set evaluation cube eval plies 0", "set evaluation chequer eval plies 0", "set output mwc on",
                "new match 7"]
    for position_id, match_id, *_ in positions:
        commands += ["set matchid " + match_id, "set board " + position_id, "hint", "show " + MARKER]
    answers = gnubg.run_script(commands).split("Unknown keyword `%s'" % MARKER)[:-1]
    assert len(answers) == len(positions), "gnubg answered %d of %d positions" % (len(answers), len(positions))

    compared = []
    for (position_id, match_id, white, black, on_roll), answer in zip(positions, answers):
        if "Cube analysis" not in answer:  # no cube action there (a dead cube, a game over)
            continue
        analysis = answer.split("Cube analysis", 1)[1]
        chances = CHANCES.search(analysis)
        if not chances:
            continue
        win, win_gammon, win_backgammon, _, lose_gammon, lose_backgammon = chances.groups()
        compared.append((position_id, match_id, "%s %s %s %s %s %s %s %s" % (
            white, black, on_roll, win, win_gammon, win_backgammon, lose_gammon, lose_backgammon),
            gnubg_verdict(analysis)))
    ours = subprocess.run([tool, "verdicts"], input="".join(c[2] + "\n" for c in compared), capture_output=True,
                          text=True, check=True).stdout.splitlines()
    same_verdict = same_take = 0
    for (position_id, match_id, line, (verdict, take, proper)), mine in zip(compared, ours):
        my_verdict, my_take = mine.rsplit(" ", 1)
        same_verdict += my_verdict == verdict
        same_take += my_take == take
        if my_verdict != verdict or my_take != take:
            print("%s %s (%s): gnubg %s; velk %s, %s" % (position_id, match_id, line, proper, my_verdict, my_take))
    print("%d positions with a cube action in gnubg; the same verdict in %d (%.1f %%), the same take in %d (%.1f %%)"
          % (len(compared), same_verdict, 100.0 * same_verdict / len(compared), same_take,
             100.0 * same_take / len(compared)))


if __name__ == "__main__":
    main()
