#!/usr/bin/python3
"""The head-to-head referee's own rules and arithmetic: the steps of a move
on a board, the worth of a finished game, the dice of a pair, the cube's
limit, and the tally's points per game with its paired standard error."""

import math
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import head_to_head_rules as rules  # noqa: E402


def side(points=None, bar=0):
    """One side's 25 counts from {own point: checkers}."""
    counts = [0] * 25
    for point, n in (points or {}).items():
        counts[point - 1] = n
    counts[rules.BAR] = bar
    return counts


START = {24: 2, 13: 5, 8: 3, 6: 5}


class Steps(unittest.TestCase):
    def test_boards_after_steps(self):
        cases = [
            # name, mover, other, steps, mover after, other after
            ("a plain move", START, START, [(13, 10), (8, 7)], {24: 2, 13: 4, 10: 1, 8: 2, 7: 1, 6: 5}, START),
            ("a hit sends the blot to its bar", {8: 1}, {20: 1, 1: 1}, [(8, 5)], {5: 1}, ({1: 1}, 1)),
            ("a hit on the way, then on", {13: 1}, {18: 1, 14: 1}, [(13, 7), (7, 1)], {1: 1}, ({14: 1}, 1)),
            ("entering from the bar", ({6: 1}, 1), {2: 2}, [(25, 22)], {22: 1, 6: 1}, {2: 2}),
            ("bearing off", {6: 2, 1: 1}, {24: 1}, [(6, 0), (1, 0)], {6: 1}, {24: 1}),
            ("doubles move one checker four times", {24: 1}, {}, [(24, 21), (21, 18), (18, 15), (15, 12)],
             {12: 1}, {}),
        ]
        for name, mover, other, steps, mover_after, other_after in cases:
            with self.subTest(name):
                board = [make(other), make(mover)]
                self.assertEqual(rules.apply_steps(board, steps), [make(other_after), make(mover_after)])
                self.assertEqual(board, [make(other), make(mover)], "the board handed in is left as it was")

    def test_impossible_steps(self):
        cases = [
            ("no checker on the point", {6: 1}, {}, [(8, 5)]),
            ("the same checker twice", {8: 1}, {}, [(8, 5), (8, 3)]),
            ("a point the other side holds", {8: 1}, {20: 2}, [(8, 5)]),
            ("no checker on the bar", {8: 1}, {}, [(25, 20)]),
            ("a step backwards", {8: 1}, {}, [(8, 10)]),
        ]
        for name, mover, other, steps in cases:
            with self.subTest(name), self.assertRaises(rules.IllegalStep):
                rules.apply_steps([make(other), make(mover)], steps)


def make(checkers):
    """A side from its points, or from its points and its checkers on the bar."""
    points, bar = checkers if isinstance(checkers, tuple) else (checkers, 0)
    return side(points, bar)


class GameEnd(unittest.TestCase):
    def test_worth_of_a_win(self):
        cases = [
            # the loser's checkers (own points, bar) -> kind
            ({24: 14}, 0, rules.SINGLE),                       # one borne off: single
            ({6: 10, 7: 5}, 0, rules.GAMMON),                   # none off, none in the winner's home
            ({6: 14, 18: 1}, 0, rules.GAMMON),                  # its 18 point is the winner's 7: no backgammon
            ({6: 14, 19: 1}, 0, rules.BACKGAMMON),              # its 19 point is in the winner's home
            ({6: 14}, 1, rules.BACKGAMMON),                     # one on the bar
            ({1: 13}, 0, rules.SINGLE),                         # two borne off, none left behind
        ]
        for loser, bar, kind in cases:
            with self.subTest(loser=loser, bar=bar):
                self.assertEqual(rules.win_kind([side(loser, bar), side()]), kind)

    def test_cube_limit_and_owner(self):
        cases = [
            # cube on, value, owner, side on roll -> may double
            (True, 1, -1, 0, True),
            (True, 2, 1, 1, True),
            (True, 2, 0, 1, False),     # the other side owns it
            (True, 32, 0, 0, True),
            (True, 64, 0, 0, False),    # the referee's limit
            (False, 1, -1, 0, False),   # no cube in the run
        ]
        for cube_on, cube, owner, on_roll, expected in cases:
            with self.subTest(cube=cube, owner=owner, on_roll=on_roll):
                self.assertEqual(rules.may_double(cube_on, cube, owner, on_roll), expected)


class Dice(unittest.TestCase):
    def test_a_pair_shares_its_dice_and_pairs_differ(self):
        def draws(seed, pair):
            rng = rules.pair_dice(seed, pair)
            return [rules.opening_roll(rng)] + [rules.roll(rng) for _ in range(50)]

        self.assertEqual(draws(7, 3), draws(7, 3))
        self.assertNotEqual(draws(7, 3), draws(7, 4))
        self.assertNotEqual(draws(7, 3), draws(8, 3))

    def test_opening_roll(self):
        for pair in range(200):
            first, dice = rules.opening_roll(rules.pair_dice(1, pair))
            self.assertNotEqual(dice[0], dice[1])
            self.assertGreater(dice[0], dice[1])
            self.assertIn(first, (0, 1))


def game(winner, points, kind=rules.SINGLE, passed=False):
    return {"winner": winner, "points": points, "kind": kind, "passed": passed}


class Tallies(unittest.TestCase):
    def test_points_and_paired_error(self):
        tally = rules.Tally()
        pairs = [
            [game("test", 2, rules.GAMMON), game("peer", 1)],     # +1
            [game("peer", 3, rules.BACKGAMMON), game("peer", 1)],  # -4
            [game("test", 4, passed=True), game("test", 1)],       # +5
            [game("peer", 2, passed=True), game("test", 2)],       # 0
        ]
        for pair in pairs:
            tally.add_pair(pair)
        self.assertEqual(tally.games, 8)
        self.assertAlmostEqual(tally.mean(), 2 / 8)
        # The samples are the pairs' means: 0.5, -2, 2.5, 0.
        means = [0.5, -2.0, 2.5, 0.0]
        centre = sum(means) / 4
        expected = math.sqrt(sum((m - centre) ** 2 for m in means) / 3 / 4)
        self.assertAlmostEqual(tally.standard_error(), expected)
        low, high = tally.interval()
        self.assertAlmostEqual(high - low, 2 * 1.959964 * expected)
        self.assertAlmostEqual((low + high) / 2, tally.mean())
        self.assertEqual(tally.wins, {"test": 4, "peer": 4})
        self.assertEqual(tally.kinds["test"], {rules.GAMMON: 1, rules.BACKGAMMON: 0})
        self.assertEqual(tally.kinds["peer"], {rules.GAMMON: 0, rules.BACKGAMMON: 1})
        self.assertEqual(tally.passes, {"test": 1, "peer": 1})

    def test_mirrored_pairs_score_exactly_nothing(self):
        tally = rules.Tally()
        for points in (1, 2, 3, 8):
            tally.add_pair([game("test", points), game("peer", points)])
        self.assertEqual(tally.mean(), 0.0)
        self.assertEqual(tally.standard_error(), 0.0)

    def test_one_pair_has_no_error(self):
        tally = rules.Tally()
        tally.add_pair([game("test", 1), game("test", 1)])
        self.assertTrue(math.isnan(tally.standard_error()))


if __name__ == "__main__":
    unittest.main()
