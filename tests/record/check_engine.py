#!/usr/bin/python3
"""The engine mode's moves played in GNU Backgammon: for every case of
id_cases.txt with dice, velk --engine is asked for the move, and gnubg, set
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


def engine_answers(velk, requests):
    p = subprocess.run([velk, "--engine"], input="\n".join(requests) + "\n", capture_output=True, text=True,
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
    answers = engine_answers(velk, ["move %s %s" % (c["pos"], c["match"]) for c in cases])
    commands = ["set player 0 human", "set player 1 human", "new game"]
    played = []
    for k, (c, answer) in enumerate(zip(cases, answers)):
        assert not answer.startswith("error"), "case %d: %s" % (k, answer)
        if answer == "none":
            continue
        commands += ["set matchid " + c["match"], "set board " + c["pos"], answer, "show end_of_case_%d" % k]
        played.append((k, answer))
    out = gnubg.run_script(commands)
    failures = []
    for k, answer in played:
        part, marker, out = out.partition("`end_of_case_%d'" % k)
        if not marker:
            failures.append("gnubg stopped before case %d" % k)
            break
        # The marker itself is answered "Unknown keyword `end_of_case_k'."
        said = part.rsplit("Unknown keyword", 1)[0]
        if "Illegal or unparsable move" in said or "Unknown keyword" in said:
            failures.append("case %d: gnubg refused %r" % (k, answer))
    for f in failures:
        print(f)
    print("%d moves asked, %d played in gnubg, %d refused" % (len(cases), len(played), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
