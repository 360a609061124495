#!/usr/bin/python3
"""How often the hint's best move is GNU Backgammon's best move at 0-ply.

Plays `velk -L 2 -G GAMES -o FILE` to record games, imports the record into
gnubg, and takes the positions and rolls of its moves, skipping those with
only one move and a position met twice, up to COUNT of them. For each,
gnubg's best move at 0-ply (its cubeful evaluation with the cube centred, as
its hint gives it) is compared with velk's, asked of the engine mode at level
2: the engine's move is the first of the level-2 network's ranking, the
hint's first row. Two moves agree when they reach the same position.

usage: hint_agreement.py <path to velk> [COUNT (300)] [GAMES (20)]
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "record"))
import gnubg  # noqa: E402

# Run inside gnubg (gnubg -t -q -p): the positions of the record's moves
# with gnubg's best move at 0-ply, one JSON line each.
GNUBG_SIDE = r'''
import json, os
# gnubg hands a script no arguments: they come in the environment.
record, count, out = os.environ["AGREEMENT_RECORD"], int(os.environ["AGREEMENT_COUNT"]), os.environ["AGREEMENT_OUT"]
for c in ["set jacoby off", "set beavers 0", "set player 0 human", "set player 1 human",
          "set evaluation chequerplay evaluation plies 0", "set evaluation chequerplay evaluation cubeful on",
          "import mat " + record]:
    gnubg.command(c)
m = gnubg.match(0, 1, 0, 0)
cube = gnubg.cubeinfo(1, -1, 0, 0, (0, 0), 0, 0)
zero_ply = gnubg.evalcontext(1, 0, 0, 1, 0.0)
seen = set()
found = []
for game in m["games"]:
    for rec in game["game"]:
        if rec.get("action") != "move" or len(found) >= count:
            continue
        turn = 0 if rec["player"] == "O" else 1
        key = (rec["board"], tuple(sorted(rec["dice"])))
        if key in seen:
            continue
        seen.add(key)
        cube = gnubg.cubeinfo(1, -1, turn, 0, (0, 0), 0, 0)
        match_id = gnubg.matchid(cube, gnubg.posinfo(turn, 0, 0, 1, tuple(rec["dice"])))
        gnubg.command("set matchid " + match_id)
        gnubg.command("set board " + rec["board"])
        hint = gnubg.hint(2)["hint"]
        if len(hint) < 2:
            continue  # one move only: nothing to choose
        board = gnubg.positionfromid(rec["board"])
        best = gnubg.findbestmove(board, gnubg.cubeinfo(1, -1, turn, 0, (0, 0), 0, 0), zero_ply)
        found.append({"pos": rec["board"], "match": match_id, "dice": rec["dice"],
                      "board": [list(board[0]), list(board[1])], "gnubg": list(best), "gnubg_text": hint[0]["move"]})
with open(out, "w") as f:
    for item in found:
        f.write(json.dumps(item) + "\n")
'''


def play(board, pairs):
    """The board (gnubg's: the other side's 25 counts, then the mover's, each
    in its own numbering, index 24 its bar) after the mover's (from, to)
    steps, 25 the bar and 0 off."""
    other, mine = list(board[0]), list(board[1])
    for start, end in pairs:
        mine[start - 1] -= 1
        if end > 0:
            mine[end - 1] += 1
            if other[24 - end] == 1:  # a blot hit: to its bar
                other[24 - end] = 0
                other[24] += 1
    return other, mine


def gnubg_pairs(best):
    return [(best[i], best[i + 1]) for i in range(0, len(best), 2) if best[i] != 0 or best[i + 1] != 0]


def velk_pairs(text):
    """The engine's move ("24/18* 13/7", "bar/22", "6/off") as (from, to)."""
    def point(word):
        word = word.rstrip("*")
        return 25 if word == "bar" else 0 if word == "off" else int(word)
    return [(point(a), point(b)) for a, b in (step.split("/") for step in text.split())]


def main():
    velk = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    games = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    gnubg_path = gnubg.require_gnubg()
    with tempfile.TemporaryDirectory() as home:
        record = os.path.join(home, "games.mat")
        subprocess.run([velk, "-L", "2", "-G", str(games), "-o", record], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, check=True, timeout=600)
        script = os.path.join(home, "positions.py")
        with open(script, "w") as f:
            f.write(GNUBG_SIDE)
        found = os.path.join(home, "positions.json")
        subprocess.run([gnubg_path, "-t", "-q", "-p", script], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.STDOUT, check=True, timeout=1200,
                       env=dict(os.environ, HOME=home, AGREEMENT_RECORD=record, AGREEMENT_COUNT=str(count),
                                AGREEMENT_OUT=found))
        cases = [json.loads(line) for line in open(found)]
    requests = "".join("move %s %s\n" % (c["pos"], c["match"]) for c in cases)
    answers = subprocess.run([velk, "--engine", "-L", "2"], input=requests, capture_output=True, text=True,
                             check=True, timeout=120).stdout.split("\n")[:-1]
    agree = 0
    for c, answer in zip(cases, answers):
        same = play(c["board"], velk_pairs(answer)) == play(c["board"], gnubg_pairs(c["gnubg"]))
        agree += same
        if not same and "-v" in os.environ.get("HINT_AGREEMENT", ""):
            print("%s:%s %d%d velk %s, gnubg %s" % (c["pos"], c["match"], c["dice"][0], c["dice"][1], answer,
                                                    c["gnubg_text"]))
    print("positions and rolls with a choice: %d (from %d games of velk -L 2 -G %d)" % (len(cases), games, games))
    print("the hint's best move is gnubg 0-ply's: %d of %d (%.1f %%)" % (agree, len(cases),
                                                                       100.0 * agree / max(1, len(cases))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
