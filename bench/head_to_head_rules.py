"""The head-to-head referee's own rules and arithmetic, apart from GNU
Backgammon so that they can be tested without it: a board in gnubg's layout
and the steps of a move on it, the end of a game and what it is worth, the
dice of a pair of games, and the tally of finished pairs with its statistics.

A board is gnubg's: two lists of 25 counts, [0] the side not on roll and
[1] the side on roll, each in its own numbering: index i is its point i + 1,
index 24 its bar. A step is gnubg's (from, to) pair: 25 the bar, 0 off.
"""

import math
import random

BAR = 24
CHECKERS = 15
CUBE_LIMIT = 64

# Each side's checkers at the start, in its own numbering.
START = [0, 0, 0, 0, 0, 5, 0, 3, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0]

SINGLE, GAMMON, BACKGAMMON = 1, 2, 3


class IllegalStep(Exception):
    """A step that no board allows: no checker of the mover's where it
    starts, or a point the other side holds."""


def apply_steps(board, steps):
    """The board after the side on roll plays the steps (a new board, the
    same side still on roll); a blot of the other side's is hit onto its bar."""
    mine, theirs = list(board[1]), list(board[0])
    for start, end in steps:
        origin = BAR if start == 25 else start - 1
        if not 1 <= start <= 25 or not 0 <= end < start or mine[origin] == 0:
            raise IllegalStep("no checker to move %d/%d" % (start, end))
        mine[origin] -= 1
        if end == 0:
            continue
        facing = 24 - end  # the same point in the other side's numbering
        if theirs[facing] > 1:
            raise IllegalStep("point %d is held" % end)
        if theirs[facing] == 1:
            theirs[facing] = 0
            theirs[BAR] += 1
        mine[end - 1] += 1
    return [theirs, mine]


def swapped(board):
    """The board seen by the other side, who is now on roll."""
    return [list(board[1]), list(board[0])]


def borne_off(side):
    return sum(side) == 0


def win_kind(board):
    """How the side on roll, with every checker off, wins: a gammon when the
    loser has borne none off, a backgammon when it also has one on the bar
    or in the winner's home board (its own points 19 to 24)."""
    loser = board[0]
    if sum(loser) < CHECKERS:
        return SINGLE
    if loser[BAR] or any(loser[18:24]):
        return BACKGAMMON
    return GAMMON


def pair_dice(seed, pair):
    """The dice stream of one pair: both games of the pair draw from a copy
    of it, so the same turn of either game gets the same roll."""
    return random.Random("%d:%d" % (seed, pair))


def opening_roll(rng):
    """Each seat rolls one die until they differ: seat 0 starts on the
    higher die (the roll is its first move), otherwise seat 1."""
    while True:
        first, second = rng.randint(1, 6), rng.randint(1, 6)
        if first != second:
            return (0 if first > second else 1), (max(first, second), min(first, second))


def roll(rng):
    return rng.randint(1, 6), rng.randint(1, 6)


def may_double(cube_on, cube, owner, side):
    """Whether the side on roll may offer the cube: it is centred or its own,
    and below the referee's limit (gnubg itself has none)."""
    return cube_on and cube < CUBE_LIMIT and owner in (-1, side)


class Tally:
    """The finished pairs of games, from the side under test's view (seat
    "test"); the other side is "peer". Each pair counts once in the
    statistics: its two games' mean is one sample."""

    def __init__(self):
        self.pair_points = []
        self.games = 0
        self.wins = {"test": 0, "peer": 0}
        self.kinds = {"test": {GAMMON: 0, BACKGAMMON: 0}, "peer": {GAMMON: 0, BACKGAMMON: 0}}
        self.passes = {"test": 0, "peer": 0}

    def add_pair(self, games):
        """games: the pair's two finished games, each a dict with the
        winner ("test" or "peer"), the points it won, its kind (1 to 3)
        and whether the loser passed a double."""
        total = 0
        for game in games:
            winner = game["winner"]
            total += game["points"] if winner == "test" else -game["points"]
            self.games += 1
            self.wins[winner] += 1
            if game["kind"] in (GAMMON, BACKGAMMON):
                self.kinds[winner][game["kind"]] += 1
            if game.get("passed"):
                self.passes[winner] += 1
        self.pair_points.append(total)

    def mean(self):
        """The test side's points per game."""
        return sum(self.pair_points) / self.games if self.games else 0.0

    def standard_error(self):
        """The standard error of the points per game, from the spread of the
        pairs' means (the two games of a pair share their dice, so they are
        not independent samples)."""
        n = len(self.pair_points)
        if n < 2:
            return float("nan")
        means = [p / 2 for p in self.pair_points]
        centre = sum(means) / n
        variance = sum((m - centre) ** 2 for m in means) / (n - 1)
        return math.sqrt(variance / n)

    def interval(self):
        """The 95 % interval of the points per game (normal approximation)."""
        half = 1.959964 * self.standard_error()
        return self.mean() - half, self.mean() + half
