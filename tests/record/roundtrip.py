"""A velk match file read by GNU Backgammon and written back by it
(`import mat`, `export match mat`), compared game by game, turn by turn,
die by die and step by step with the file velk wrote."""

import os
import re
import tempfile

import gnubg
import matfile


def gnubg_export(path):
    """gnubg's export of the file after importing it, and what gnubg said."""
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "export.mat")
        said = gnubg.run_script(["import mat %s" % path, "export match mat %s" % out])
        with open(out) as f:
            return f.read(), said


def same_move(record):
    """A record as gnubg keeps it: the steps of a move in any order (gnubg
    sorts them on reading), each without its hit mark, and the number of hits."""
    if record[0] != "roll":
        return record
    steps = [step.rstrip("*") for step in record[3]]
    hits = sum(step.endswith("*") for step in record[3])
    return ("roll", record[1], record[2], sorted(steps), hits)


class Comparison:
    def __init__(self):
        self.games = 0
        self.changed = []      # games where gnubg changed a record: (game, velk's, gnubg's)
        self.house_wins = []   # games whose points gnubg counts by the standard rules
        self.problems = []

    def ok(self):
        return not self.changed and not self.problems


def compare(velk_text, gnubg_text):
    _, velk_games = matfile.parse(velk_text)
    _, gnubg_games = matfile.parse(gnubg_text)
    c = Comparison()
    c.games = len(velk_games)
    if len(velk_games) != len(gnubg_games):
        c.problems.append("velk wrote %d games, gnubg read %d" % (len(velk_games), len(gnubg_games)))
    for mine, theirs in zip(velk_games, gnubg_games):
        if mine.points_before != theirs.points_before or mine.names != theirs.names:
            c.problems.append("game %d: players %s %s, gnubg %s %s" % (mine.number, mine.names, mine.points_before,
                                                                   theirs.names, theirs.points_before))
        moves = [same_move(r) for r in mine.records if r[0] not in ("wins", "comment")]
        read = [same_move(r) for r in theirs.records if r[0] != "wins"]
        for k, (a, b) in enumerate(zip(moves, read)):
            if a != b:
                c.changed.append((mine.number, a, b))
                break
        else:
            if len(moves) != len(read):
                c.problems.append("game %d: %d records, gnubg %d" % (mine.number, len(moves), len(read)))
            mine_wins, gnubg_wins = mine.wins(), theirs.wins()
            loaded = any(r[0] == "comment" for r in mine.records)
            if loaded or mine_wins == gnubg_wins:
                continue
            if mine_wins and gnubg_wins and mine_wins[0] == gnubg_wins[0] and mine_wins[1] > gnubg_wins[1]:
                c.house_wins.append((mine.number, mine_wins[1], gnubg_wins[1]))
            else:
                c.problems.append("game %d: velk %s, gnubg %s" % (mine.number, mine_wins, gnubg_wins))
    return c


def points(text):
    """White's and Black's points as the Wins lines of the file add them up."""
    _, games = matfile.parse(text)
    totals = {"W": 0, "B": 0}
    for g in games:
        w = g.wins()
        if w:
            totals[w[0]] += w[1]
    return totals["W"], totals["B"]


def summary_points(summary):
    m = re.search(r"Played (\d+) game\(s\), white wins (\d+), black wins (\d+)", summary)
    assert m, summary
    return int(m.group(1)), int(m.group(2)), int(m.group(3))


def gnubg_score(path):
    """(games, White's points, Black's points) as gnubg counts them after
    importing the file (`show score`)."""
    said = gnubg.run_script(["import mat %s" % path, "show score"])
    m = re.search(r"The score \(after (\d+) games?\) is: White (\d+), Black (\d+)", said)
    assert m, said[-2000:]
    return tuple(int(n) for n in m.groups())


def check_with_gnubg(path, summary=None):
    """Compares the file with gnubg's reading of it; raises on a difference.
    Returns the comparison."""
    with open(path) as f:
        text = f.read()
    exported, said = gnubg_export(path)
    assert "WARNING" not in said and "not a valid" not in said, said[-2000:]
    c = compare(text, exported)
    assert c.ok(), "changed %s; problems %s" % (c.changed[:3], c.problems[:5])
    if summary is not None:
        games, white, black = summary_points(summary)
        assert (white, black) == points(text), "file %s, summary %s" % (points(text), summary)
    return c
