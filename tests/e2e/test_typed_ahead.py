"""Keys typed ahead while the computer plays its turn answer nothing: the
prompt or question that comes next drops them, while keys typed once a
prompt is up work as always. And what the roll prompt answers to words it
does not know, and to a move typed before the roll."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402
from test_table import START, command, load, roll  # noqa: E402

CENTRED_CUBE = "│ 1 │"


def computer_turn_with_keys(t, dice, keys):
    """Types the computer's dice (-R) with `keys` right behind them, as a
    person types on during its turn; returns once the program has been quiet
    for a moment after the turn (at the roll prompt, or wherever the keys
    took it)."""
    t.wait_for("die 1 and 2: ")
    t.wait_until(lambda: t.cursor() == (18, 13), "the dice prompt waiting")
    t.send(dice + "\r" + keys)
    t.wait_until(lambda: t.waiting_at("Return to roll: ") or "doubles" in t.text() or
                 "die 1 and 2: " in t.row(18) or "Another game?" in t.text(), "the end of the computer's turn",
                 timeout=20)
    t.settle(0.6)


def assert_untouched_roll_prompt(t, what):
    """The roll prompt waits with nothing typed, the cube centred, no double
    offered and no roll begun."""
    screen = t.text()
    assert t.waiting_at("Return to roll: ") and t.row(20).rstrip() == "Return to roll:", "%s:\n%s" % (what, screen)
    assert t.row(8)[27:32] == CENTRED_CUBE and "doubles" not in screen, "%s doubled:\n%s" % (what, screen)
    assert "die 1 and 2: " not in screen, "%s rolled:\n%s" % (what, screen)
    assert "Position ID" not in screen, "%s showed the IDs:\n%s" % (what, screen)


def test_keys_typed_during_the_computers_turn_answer_nothing(binary):
    with vt.Term(binary, ["-R"]) as t:
        vt.reach_roll_prompt(t)
        load(t, START)

        # "id" and Enter typed on during the computer's turn: the i used to
        # end its holds, the d and Enter then offered a double unseen.
        roll(t, "6 5")
        t.send("12/6 12/5\r")
        computer_turn_with_keys(t, "3 1", "id\r")
        assert_untouched_roll_prompt(t, "id and Enter")

        # Typed once the prompt is up, the same keys show the IDs.
        command(t, "id")
        assert t.row(17).startswith("Position ID: "), t.text()

        # Two Enters: the first ends the holds, the second used to roll.
        roll(t, "6 5")
        t.send("12/6 12/5\r")
        computer_turn_with_keys(t, "3 1", "\r\r")
        assert_untouched_roll_prompt(t, "two Enters")

        # A key typed at the prompt rolls as always.
        t.send("\r")
        t.wait_for("die 1 and 2: ")
        t.send("\x15\x04")
        assert t.wait_exit() == ("exit", 0)


def test_keys_typed_ahead_of_a_question_leave_it_unanswered(binary):
    with vt.Term(binary, ["-R"]) as t:
        vt.reach_roll_prompt(t)
        # White's last checker comes off with any roll, and so far ahead it doubles.
        load(t, ["1 1 0", "13 0 2"])
        roll(t, "6 5")
        # A y typed right behind the move comes before the question does.
        t.send("13/6 13/5\ry")
        t.wait_for("White doubles. Do you accept?")
        t.settle(0.6)
        assert t.row(18).rstrip() == "White doubles. Do you accept?", t.text()
        t.send("y")
        t.wait_for("White doubles. Do you accept? Yes.")

        # Enters typed during the computer's last turn: the first ends its
        # holds, the second used to answer "Another game?" unseen.
        computer_turn_with_keys(t, "3 1", "\r\r")
        assert "White wins. Another game? " in t.row(23), t.text()
        assert t.job_state() not in (None, "Z"), "an Enter typed during the last turn ended the run"
        # Typed at the question, a key answers it.
        t.send("n")
        assert t.wait_exit() == ("exit", 0)
        assert "Played 1 game(s), white wins 2, black wins 0" in t.text(), t.text()


def test_the_roll_prompt_answers_what_it_does_not_know(binary):
    with vt.Term(binary, ["-R"]) as t:
        vt.reach_roll_prompt(t)
        announcement = t.row(18)
        for text, answer in (("xyz", "I didn't understand that! Type ? for help."),
                             ("hints", "I didn't understand that! Type ? for help."),
                             ("12/6 12/5", "Roll first: press Enter, then type your move."),
                             ("b/3", "Roll first: press Enter, then type your move.")):
            command(t, text)
            assert t.row(18).rstrip() == answer, (text, t.text())
        # The next command takes the answer away: White's announcement is back.
        command(t, "id")
        assert t.row(18) == announcement and t.row(17).startswith("Position ID: "), t.text()
        command(t, "hello")
        t.send("q\r")
        t.wait_for("Do you really want to quit? ")
        assert t.row(18) == announcement, t.text()
        t.send("n")
        t.at_prompt("Return to roll: ")
        t.send("\x04")
        assert t.wait_exit() == ("exit", 0)


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
