"""The coach at 80 x 24: the hint's three moves with their figures and a move
typed from it, the cube's advice before the roll, the advice key at the
double's question, the tutor's question for a move and a cube decision, and
the review of the person's play after a game."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402
from test_table import START, command, load, picture, roll, shown_rows  # noqa: E402

# A race: Black (on roll) with two checkers on each home point (42 pips),
# White with two on each of its points 2 to 6 and one on its 9 (49).
RACE = ["19 0 2", "20 0 2", "21 0 2", "22 0 2", "23 0 2", "24 0 2",
        "2 2 0", "3 2 0", "4 2 0", "5 2 0", "6 2 0", "9 1 0"]
# The same race with the colours exchanged: White well ahead, Black to roll.
RACE_WHITE_AHEAD = ["1 2 0", "2 2 0", "3 2 0", "4 2 0", "5 2 0", "6 2 0",
                    "19 0 2", "20 0 2", "21 0 2", "22 0 2", "23 0 2", "16 0 1"]

# Black's opening 6-4 from the starting position, as the hint shows it.
HINT_6_4 = ["1. 1/6 7/4             +0.037          win 52.0 %, gammon 10.8 % / 11.0 %",
            "2. 17/6 19/4           +0.029  -0.008",
            "3. 1/6 1/4             +0.010  -0.027"]


def game(binary, args):
    """A game as Black with typed dice, at 80 x 24, up to the roll prompt.
    When Black opens, its opening roll is played from point 17, played
    anyway if the tutor asks, and the computer's roll is 3 1."""
    t = vt.Term(binary, ["-R"] + args, rows=24)
    if vt.start_human_game(t, "b") == "Your move: ":
        found = re.search(r"Black starts with a (\d), (\d)", t.row(19))
        assert found, t.text()
        t.send("17/%s 17/%s\r" % found.groups())
        if vt.wait_for_any(t, ["die 1 and 2: ", "Play it anyway? (y/n)"]) != "die 1 and 2: ":
            t.send("y")
            t.wait_for("die 1 and 2: ")
        t.send("3 1\r")
        t.at_prompt("Return to roll: ", timeout=20)
        t.settle()
    return t


def next_dice(t):
    """Waits for the dice of the next turn to be asked for (a new prompt, not
    the one already answered)."""
    t.wait_until(lambda: t.row(18).rstrip() == "die 1 and 2:", "the next dice", timeout=20)


def end_at_the_dice(t):
    next_dice(t)
    t.send("\x15\x04")
    assert t.wait_exit() == ("exit", 0)


def test_the_hint_and_a_move_typed_from_it(binary):
    with game(binary, []) as t:
        load(t, START)
        roll(t, "6 4")
        board = t.screen.display[:20]
        command(t, "hint", "Your move: ")
        assert shown_rows(t) == HINT_6_4, t.text()
        assert t.screen.display[:20] == board, "the hint changed the game"
        t.send("17/6 19/4\r")  # the second move shown
        next_dice(t)
        assert shown_rows(t) == ["", "", ""], t.text()
        assert t.row(19).startswith("Black rolls a 6 and a 4"), t.text()
        t.send("\x15\x04")
        assert t.wait_exit() == ("exit", 0)


def test_the_cube_hint_and_the_tutor_before_the_roll(binary):
    with game(binary, ["-T"]) as t:
        load(t, RACE)
        command(t, "hint")
        rows = shown_rows(t)
        assert rows[0] == "Cube: Double, pass.  win 80.4 %, gammon 0.0 % / 0.0 %.", t.text()
        assert rows[1] == "No double +0.875   Double, take +1.084   Double, pass +1.000", t.text()
        # Rolling on gives away the cube's point: the tutor asks first.
        t.send("\r")
        t.wait_for("Play it anyway? (y/n)")
        assert shown_rows(t)[:2] == ["Tutor: a very bad cube decision, it gives away 0.125.",
                                     "Best: Double (+1.000)   Yours: No double (+0.875)"], t.text()
        t.send("n")
        t.at_prompt("Return to roll: ")
        command(t, "tutor")
        assert shown_rows(t)[0] == "Tutor off.", t.text()
        t.send("\r")  # rolls, unquestioned
        end_at_the_dice(t)


def test_the_tutor_questions_a_bad_move(binary):
    with game(binary, ["--tutor"]) as t:
        load(t, START)
        roll(t, "6 4")
        t.send("12/6 12/4\r")
        t.wait_for("Play it anyway? (y/n)")
        rows = shown_rows(t)
        assert rows[0].startswith("Tutor: a bad move, it gives away 0.0"), t.text()
        assert rows[1] == "Best: 1/6 7/4 (+0.037)   Yours: 12/6 12/4 (-0.053)", t.text()
        t.send("n")  # back to the same roll
        t.at_prompt("Your move: ")
        assert t.row(19).startswith("Black rolls a 6 and a 4"), t.text()
        t.send("12/6 12/4\r")
        t.wait_for("Play it anyway? (y/n)")
        t.send("y")
        next_dice(t)
        assert t.row(20).startswith("Your move:12/6 12/4"), t.text()
        t.send("\x15\x04")
        assert t.wait_exit() == ("exit", 0)


def doubled_in_a_race(t):
    """Black, well behind in a race, plays 1 1; White doubles."""
    load(t, RACE_WHITE_AHEAD)
    roll(t, "1 1")
    t.send("16/1/1/1/1\r")
    t.wait_for("White doubles. Do you accept? ", timeout=20)


def test_advice_at_the_doubles_question(binary):
    with game(binary, ["-L", "2"]) as t:
        doubled_in_a_race(t)
        t.send("h")
        t.wait_until(lambda: shown_rows(t)[0].startswith("Advice: "), "the advice")
        rows = shown_rows(t)
        assert rows[0].startswith(("Advice: Take.  Take -", "Advice: Pass.  Take -")), t.text()
        assert rows[0].endswith("   Pass -1.000") and rows[1].startswith("Your chances: win "), t.text()
        assert t.row(18).rstrip() == "White doubles. Do you accept?", "the question stands"
        t.send("n")
        t.wait_for("Another game? ")
        # The pass ends the game: its worth beside the board, the review above the question.
        assert t.row(17).rstrip().endswith("White won 1 point"), t.text()
        assert t.row(18).startswith("Errors: ") and t.row(19).rstrip() == "r: your costliest decisions", t.text()
        t.send("n")
        assert t.wait_exit() == ("exit", 0)


def test_the_review_after_a_game_and_its_costliest_decisions(binary):
    """White doubles a race Black should take; Black passes. The review shows
    the pass among Black's costly decisions, and the run's summary adds
    Black's figures."""
    with game(binary, ["-L", "2"]) as t:
        doubled_in_a_race(t)
        t.send("n")
        t.wait_for("Another game? ")
        counted = re.match(r"Your game: (\d+) moves? \((\d+) unforced\), (\d+) cube decisions?\.", t.row(17))
        assert counted and int(counted.group(3)) >= 1, t.text()
        assert re.match(r"Errors: \d+ doubtful, \d+ bad, \d+ very bad\. Per decision: [\d.]+ mEMG, ", t.row(18)), \
            t.text()
        assert t.row(19).rstrip() == "r: your costliest decisions", t.text()
        board = picture(t)
        t.send("r")
        t.wait_until(lambda: t.row(17).startswith("Costly decision 1 of "), "the costliest decision")
        count = int(re.match(r"Costly decision 1 of (\d)\.", t.row(17)).group(1))
        seen = []
        for number in range(1, count + 1):
            t.wait_until(lambda: t.row(17).startswith("Costly decision %d of %d." % (number, count)), "decision")
            seen.append((t.row(18).rstrip(), t.row(19).rstrip()))
            assert re.match(r"Best: .+\. Yours gave away \d\.\d{3} \(", t.row(19)), t.text()
            t.send(" ")
        t.wait_until(lambda: t.row(17).startswith("Your game: "), "the game's end again")
        assert 1 <= len(seen) <= 3, seen
        assert ("White doubles: your choice, Pass", "Best: Take.") in \
            [(what, best[:len("Best: Take.")]) for what, best in seen], seen
        t.wait_for("White wins. Another game? ")
        assert picture(t) == board, "the game's end shown again"
        t.send("n")
        assert t.wait_exit() == ("exit", 0)
        assert re.search(r"Your play: \d+ moves? \(\d+ unforced\), \d+ cube decisions?; \d+ doubtful, "
                         r"\d+ bad, \d+ very bad; [\d.]+ mEMG, [A-Za-z! ]+\r?\nPlayed 1 game", t.raw.decode()), t.text()


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
