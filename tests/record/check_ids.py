"""The Position IDs and Match IDs pinned in id_cases.txt, checked against
GNU Backgammon itself: for each case gnubg is given the same board, side on
roll, cube, score and dice, and must show the same two IDs. The unit tests
check velk's encoder against the same file, so the file settles, once and
for all, which side a Position ID holds first and which player is 0.

The README's steps for setting a position from its IDs in GNU Backgammon
are read from the README itself and run as written, in a fresh gnubg and in
one with a game under way: each step is taken and the position shown is the
case's. The manual page names the same commands in the same order.

    check_ids.py                      checks every case with gnubg
    check_ids.py --generate N SEED    writes N random cases, with gnubg's IDs
"""

import os
import random
import re
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gnubg  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "id_cases.txt")
README = os.path.join(HERE, "..", "..", "README.md")
MANUAL = os.path.join(HERE, "..", "..", "doc", "velk.6")
# The README's steps name the two IDs so; the cases fill them in.
PLACEHOLDERS = {"POSITION-ID": "pos", "MATCH-ID": "match"}
NAMES = {"W": "White", "B": "Black"}
OWNERS = {"W": "owner White", "B": "owner Black", "C": "centre"}


def read_cases(path=CASES):
    cases = []
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            side, cube, owner, d1, d2, ws, bs, board, pos, match = line.split()
            pairs = [tuple(int(n) for n in p.split(":")) for p in board.split(",")]
            assert len(pairs) == 26, line
            cases.append(dict(side=side, cube=int(cube), owner=owner, dice=(int(d1), int(d2)),
                              score=(int(ws), int(bs)), board=pairs, pos=pos, match=match))
    return cases


def format_case(c):
    board = ",".join("%d:%d" % p for p in c["board"])
    return "%s %d %s %d %d %d %d %s %s %s" % (c["side"], c["cube"], c["owner"], c["dice"][0], c["dice"][1],
                                             c["score"][0], c["score"][1], board, c["pos"], c["match"])


def gnubg_ids(cases):
    """The (Position ID, Match ID) gnubg shows for each case."""
    commands = ["set player 0 human", "set player 1 human", "set player 0 name White",
                "set player 1 name Black", "new game"]
    for k, c in enumerate(cases):
        commands += ["set turn %s" % NAMES[c["side"]],
                     "set board simple " + " ".join(str(v) for v in gnubg.simple_board(c["board"], c["side"])),
                     "set cube value %d" % c["cube"], "set cube %s" % OWNERS[c["owner"]],
                     "set score %d %d" % c["score"]]
        if c["dice"][0]:
            commands.append("set dice %d %d" % c["dice"])
        commands += ["show board", "show end_of_case_%d" % k]
    out = gnubg.run_script(commands)
    found = []
    for k in range(len(cases)):
        part, marker, out = out.partition("`end_of_case_%d'" % k)
        assert marker, "gnubg stopped before case %d" % k
        pos = re.findall(r"Position ID: (\S+)", part)
        match = re.findall(r"Match ID\s*: (\S+)", part)
        assert pos and match, "no IDs for case %d: %s" % (k, part[-400:])
        found.append((pos[-1], match[-1]))
    return found


def documented_steps():
    """The commands the README gives for setting a position in gnubg from its
    IDs: the first indented block after "Positions travel by ID" that names
    an ID by its placeholder."""
    with open(README) as f:
        readme = f.read()
    after = readme.partition("Positions travel by ID")[2]
    for block in re.findall(r"\n\n((?: {4}\S.*\n)+)", after):
        if any(placeholder in block for placeholder in PLACEHOLDERS):
            return [line.strip() for line in block.splitlines()]
    return None


def filled_in(steps, case):
    commands = []
    for step in steps:
        for placeholder, field in PLACEHOLDERS.items():
            step = step.replace(placeholder, case[field])
        commands.append(step)
    return commands


BOARD_SHOWN = re.compile(r"Position ID: (\S+)\s+Match ID\s*: (\S+)")


def steps_problem(steps, case, game_under_way):
    """What goes wrong when the steps are run for the case, or None. gnubg
    answers a command it takes with the board, one it refuses with a message
    alone; a marker after each step tells their answers apart."""
    before = ["set player 0 human", "set player 1 human", "new game"] if game_under_way else []
    script = before + ["show step_0"]
    for k, command in enumerate(filled_in(steps, case)):
        script += [command, "show step_%d" % (k + 1)]
    out = gnubg.run_script(script, timeout=120, house_rules=False).partition("`step_0'")[2]
    where = "with a game under way" if game_under_way else "in a fresh gnubg"
    shown = None
    for k, step in enumerate(steps):
        answer, marker, out = out.partition("`step_%d'" % (k + 1))
        boards = BOARD_SHOWN.findall(answer)
        if not marker or not boards:
            return "%s, %r for %s %s gets: %s" % (where, step, case["pos"], case["match"], answer.strip()[:300])
        shown = boards[-1]
    if shown != (case["pos"], case["match"]):
        return "%s, %s %s shown for %s %s" % (where, shown[0], shown[1], case["pos"], case["match"])
    return None


def check_documented_steps(cases):
    """The README's steps in gnubg, for a sample of the cases (each run is a
    gnubg of its own), and the manual page's order of the same commands.
    Returns the problems found."""
    steps = documented_steps()
    if not steps:
        return ["the README gives none after 'Positions travel by ID' (with %s)" % " and ".join(PLACEHOLDERS)]
    problems = []
    if any(not any(p in step for step in steps) for p in PLACEHOLDERS):
        problems.append("the README's steps do not name both IDs: %r" % steps)
    with open(MANUAL) as f:
        manual = re.sub(r"\\f[BIRP]", "", f.read())
    commands = [" ".join(step.split()[:2]) for step in steps]
    found = [manual.find(command) for command in commands]
    if -1 in found or found != sorted(found):
        problems.append("the manual page does not name %r in this order" % commands)
    sample = cases[:12]
    runs = [(c, False) for c in sample] + [(c, True) for c in sample[:3]]
    with ThreadPoolExecutor(4) as pool:
        problems += [p for p in pool.map(lambda run: steps_problem(steps, *run), runs) if p]
    return problems


def random_case(rng):
    board = [[0, 0] for _ in range(26)]
    for side, colour in (("W", 0), ("B", 1)):
        checkers = 15 if rng.random() < 0.6 else rng.randint(0, 15)
        for _ in range(checkers):
            while True:
                point = 25 if rng.random() < 0.05 else rng.randint(1, 24)
                index = gnubg.own_index(side, point)
                if point == 25 or board[index][1 - colour] == 0:
                    board[index][colour] += 1
                    break
    cube = 2 ** rng.randint(0, 6)
    owner = "C" if cube == 1 else rng.choice("WB")
    dice = (0, 0) if rng.random() < 0.3 else (rng.randint(1, 6), rng.randint(1, 6))
    return dict(side=rng.choice("WB"), cube=cube, owner=owner, dice=dice,
                score=(rng.randint(0, 60), rng.randint(0, 60)), board=[tuple(p) for p in board])


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--generate":
        rng = random.Random(int(sys.argv[3]))
        cases = [random_case(rng) for _ in range(int(sys.argv[2]))]
        for c, (pos, match) in zip(cases, gnubg_ids(cases)):
            c["pos"], c["match"] = pos, match
            print(format_case(c))
        return 0
    gnubg.require_gnubg()
    cases = read_cases()
    wrong = 0
    for c, (pos, match) in zip(cases, gnubg_ids(cases)):
        if (pos, match) != (c["pos"], c["match"]):
            wrong += 1
            print("gnubg shows %s %s for: %s" % (pos, match, format_case(c)))
    print("%d cases, %d differ from gnubg" % (len(cases), wrong))
    problems = check_documented_steps(cases)
    for problem in problems:
        print("the README's steps for gnubg: " + problem)
    print("the README's steps for gnubg: %d problem(s)" % len(problems))
    return 1 if wrong or problems else 0


if __name__ == "__main__":
    sys.exit(main())
