#!/usr/bin/python3
"""The engine mode's moves played in GNU Backgammon: for every case of
id_cases.txt with dice, velk --engine is asked for the move at levels 2
and 3, and gnubg, set
to the same position and dice by the same IDs, must take the move as
written (its own parser, its own rules: as many dice as the roll allows,
the larger die where only one can be played).

usage: check_engine.py <path to velk>
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gnubg  # noqa: E402
from check_ids import read_cases  # noqa: E402


def engine_answers(velk, requests, level):
    p = subprocess.run([velk, "--engine", "-L", level], input="\n".join(requests) + "\n", capture_output=True, text=True,
                       timeout=60)
    assert p.returncode == 0, p.stderr
    answers = p.stdout.split("\n")[:-1]
    assert len(answers) == len(requests), p.stdout
    return answers


def main():
    velk = os.path.abspath(sys.argv[1])
    gnubg.require_gnubg()
    # The cases with dice, and both sides still with checkers (a game under way).
    cases = [c for c in read_cases()
             if c["dice"][0] != 0 and sum(w for w, _ in c["board"]) > 0 and sum(b for _, b in c["board"]) > 0]
    commands = ["set player 0 human", "set player 1 human", "new game"]
    played = []
    for level in ("2", "3"):
        answers = engine_answers(velk, ["move %s %s" % (c["pos"], c["match"]) for c in cases], level)
        for k, (c, answer) in enumerate(zip(cases, answers)):
            name = "%s_%d" % (level, k)
            assert not answer.startswith("error"), "level %s, case %d: %s" % (level, k, answer)
            if answer == "none":
                continue
            commands += ["set matchid " + c["match"], "set board " + c["pos"], answer, "show end_of_case_" + name]
            played.append((name, answer))
    out = gnubg.run_script(commands)
    failures = []
    for k, answer in played:
        part, marker, out = out.partition("`end_of_case_%s'" % k)
        if not marker:
            failures.append("gnubg stopped before case %s (level_case)" % k)
            break
        # The marker itself is answered "Unknown keyword `end_of_case_L_k'."
        said = part.rsplit("Unknown keyword", 1)[0]
        if "Illegal or unparsable move" in said or "Unknown keyword" in said:
            failures.append("case %s (level_case): gnubg refused %r" % (k, answer))
    for f in failures:
        print(f)
    print("%d moves asked at each level, %d played in gnubg, %d refused" % (len(cases), len(played), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
