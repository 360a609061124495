"""Self-play matches read by GNU Backgammon: velk plays 20 matches to 7 at
each level with -o, one file a match (FILE, FILE-2.mat, ...), and gnubg
imports every file. gnubg must read the same moves, the same score before
every game and the same points for every game (a match is scored by the
standard rules, as gnubg scores it), the same winner of every match as the
run's summary counts, and flag as the Crawford game the game velk played
as one: the game after a side first reached 6, where nobody doubled.

    check_matches.py path/to/velk
"""

import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gnubg  # noqa: E402
import matfile  # noqa: E402
import roundtrip  # noqa: E402

MATCHES = 20
LENGTH = 7

# gnubg's reading of each file: the match's length, and for each game the
# score before it, its Crawford flag, its winner (0 White, 1 Black) and its
# points. (gnubg's own "result" of a match is not read: it gives the wrong
# side for a match that ends with a dropped double.)
READER = """
import json
for path in %r:
    gnubg.command("import mat " + path)
    m = gnubg.match(analysis=0, boards=0, statistics=0, verbose=0)
    games = [dict(score=[g["info"]["score-X"], g["info"]["score-O"]], crawford=g["info"].get("crawford", False),
                  winner=0 if g["info"]["winner"] == "X" else 1, points=g["info"]["points-won"])
             for g in m["games"]]
    print("MATCH " + json.dumps(dict(length=m["match-info"]["match-length"], games=games)))
"""


def file_of(path, k):
    """The k-th match's file: the name given, then "-k" before the extension."""
    stem, extension = os.path.splitext(path)
    return path if k == 1 else "%s-%d%s" % (stem, k, extension)


def velk_match(text):
    """What velk's file says of its match: each game's score before it,
    whether it had a double, and the winner (0 White, 1 Black)."""
    _, games = matfile.parse(text)
    assert " %d point match" % LENGTH in text.split(" Game 1", 1)[0], text[:300]
    score = [0, 0]
    seen = []
    for g in games:
        assert max(score) < LENGTH and list(g.points_before) == score, (g.number, g.points_before, score)
        side, points = g.wins()
        winner = 0 if side == "W" else 1
        seen.append(dict(score=list(score), doubled=any(r[0] == "double" for r in g.records), winner=winner,
                         points=points))
        score[winner] += points
    assert max(score) >= LENGTH, score
    return seen, 0 if score[0] >= LENGTH else 1


def crawford_game(games):
    """The index of the game after a side first stands at LENGTH - 1, or None."""
    for k, g in enumerate(games):
        if LENGTH - 1 in g["score"]:
            return k
    return None


def check_level(velk, level, work):
    path = os.path.join(work, "level%d.mat" % level)
    p = subprocess.run([velk, "-G", str(MATCHES), "-m", str(LENGTH), "-L", str(level), "-o", path],
                       stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=600)
    assert p.returncode == 0 and p.stderr == "", (p.returncode, p.stderr)
    m = re.search(r"Played (\d+) match\(es\), white wins (\d+), black wins (\d+)\n", p.stdout)
    assert m and int(m.group(1)) == MATCHES, p.stdout
    paths = [file_of(path, k) for k in range(1, MATCHES + 1)]
    assert all(os.path.exists(f) for f in paths) and not os.path.exists(file_of(path, MATCHES + 1)), os.listdir(work)

    wins = [0, 0]
    points = [0, 0]
    read = [line[len("MATCH "):] for line in gnubg.run_python(READER % paths).splitlines()
            if line.startswith("MATCH ")]
    assert len(read) == MATCHES, len(read)
    crawford_games = 0
    for k, (f, line) in enumerate(zip(paths, read)):
        with open(f) as text:
            games, winner = velk_match(text.read())
        # Moves, the score before each game and each game's points, by gnubg's export.
        c = roundtrip.check_with_gnubg(f)
        assert not c.house_wins, (f, c.house_wins)
        w, b = roundtrip.points(open(f).read())
        points[0] += w
        points[1] += b
        theirs = json.loads(line)
        assert theirs["length"] == LENGTH, (f, theirs["length"])
        fields = ("score", "winner", "points")
        assert [[g[n] for n in fields] for g in theirs["games"]] == [[g[n] for n in fields] for g in games], f
        expected = crawford_game(games)
        flagged = [k for k, g in enumerate(theirs["games"]) if g["crawford"]]
        assert flagged == ([] if expected is None else [expected]), (f, flagged, expected)
        if expected is not None:
            assert not games[expected]["doubled"], (f, "a double in the Crawford game")
            crawford_games += 1
        wins[winner] += 1
    assert wins == [int(m.group(2)), int(m.group(3))], (wins, p.stdout)
    assert roundtrip.summary_points(p.stdout)[1:] == tuple(points), (points, p.stdout)
    print("ok   level %d: %d matches to %d read alike by gnubg, %d Crawford games" %
          (level, MATCHES, LENGTH, crawford_games))


def main():
    velk = os.path.abspath(sys.argv[1])
    if gnubg.find_gnubg() is None:
        print("SKIPPED: GNU Backgammon (gnubg) is not installed; scripts/setup.sh installs it")
        sys.exit(gnubg.SKIP)
    with tempfile.TemporaryDirectory() as work:
        for level in (1, 2):
            check_level(velk, level, work)


if __name__ == "__main__":
    main()
