"""Whole-game flow in a terminal: the move prompt under resizes and stops, a
quit, and computer-against-computer games shown while they run."""

import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402


def opening_move(t):
    """A legal move for Black's opening roll: both dice from point 17, whose
    six points ahead (18 to 23) are all open at the start."""
    found = re.search(r"Black starts with a (\d), (\d)", t.row(19))
    assert found, t.text()
    return "17/%s 17/%s" % (found.group(1), found.group(2))


def test_move_prompt_survives_resize_and_stop(binary):
    with vt.Term(binary) as t:
        vt.start_human_game(t, "b")
        vt.reach_move_prompt(t)
        empty, empty_cursor = t.text(), t.cursor()
        t.send("13/")
        t.wait_until(lambda: t.row(20).startswith("Your move:13/") and t.cursor() == (20, 13), "the typed text")
        before, cursor = t.text(), t.cursor()

        # Keys under the notice are dropped, and so is the line they belong to.
        t.resize(20, 60)
        t.wait_for("80 x 24")
        t.resize(25, 80)
        t.wait_until(lambda: t.text() == empty and t.cursor() == empty_cursor, "the prompt without the typed text")

        t.send("13/")
        t.wait_until(lambda: t.text() == before and t.cursor() == cursor, "the typed text again")
        t.send("\x1a")
        t.wait_state("T")
        t.screen.reset()
        t.kill(signal.SIGCONT)
        t.wait_until(lambda: t.text() == before and t.cursor() == cursor, "the screen as before the stop")

        # A bad move gets a message and a fresh prompt.
        t.send("\x15zz/q\r")
        t.wait_until(lambda: t.row(18).startswith("I didn't understand that!") and t.row(20).rstrip() == "Your move:"
                     and t.cursor() == (20, 10), "the message and a fresh prompt")

        t.send("\x04")
        assert t.wait_exit() == ("exit", 0)
        assert "Played 0 game(s), white wins 0, black wins 0" in t.text()
        assert t.modes_now() == t.modes_before


def test_quit_ends_the_game_for_the_other_side(binary):
    with vt.Term(binary) as t:
        prompt = vt.start_human_game(t, "b")
        if prompt == "Your move: ":
            t.send(opening_move(t) + "\r")
        t.at_prompt("Return to roll: ", timeout=20)
        vt.quit_as_black(t)
        assert t.modes_now() == t.modes_before


def self_play_final_screen(binary):
    with vt.Term(binary, ["-G", "1"]) as t:
        # The bottom row is drawn last: once it shows, the screen is complete.
        t.wait_until(lambda: "Another game? " in t.row(23), "the end of the game", timeout=120)
        final = t.text()
        t.send("n")
        assert t.wait_exit(timeout=10) == ("exit", 0)
        summary = re.search(r"Played 1 game\(s\), white wins (\d+), black wins (\d+)", t.text())
        assert summary, t.text()
        assert (int(summary.group(1)) > 0) != (int(summary.group(2)) > 0), summary.group(0)
        assert t.modes_now() == t.modes_before
        return final


def test_self_play_is_shown_and_repeatable(binary):
    first = self_play_final_screen(binary)
    assert "╔" in first and re.search(r"(White|Black) wins", first)
    assert self_play_final_screen(binary) == first, "the -G count seeds the dice"


def first_move(t, colour):
    """From the start to the human's first move, with typed dice (-R) when
    the computer opened: a move that is legal there, and the point it reaches."""
    prompt = vt.start_human_game(t, colour)
    # Black plays two checkers from 17, White two from 8: the points ahead
    # of them are open at the start and after any opening move of the computer.
    base = 17 if colour == "b" else 8
    if prompt == "Your move: ":
        row = 19 if colour == "b" else 18
        found = re.search(r"starts with a (\d), (\d)", t.row(row))
        assert found, t.text()
        dice = (int(found.group(1)), int(found.group(2)))
    else:
        t.send("\r")
        t.wait_for("die 1 and 2: ")
        t.send("6 5\r")
        t.at_prompt("Your move: ")
        dice = (6, 5)
    sign = 1 if colour == "b" else -1
    return "%d/%d %d/%d" % (base, dice[0], base, dice[1]), base + sign * dice[0]


def test_typed_moves_as_black_and_as_white(binary):
    for colour, top_left in (("b", " 1"), ("w", "13")):
        with vt.Term(binary, ["-R"]) as t:
            move, reached = first_move(t, colour)
            assert t.row(0)[2:4] == top_left, "the human's home board is at the bottom"
            assert t.row(20).startswith("Your move: "), t.text()

            # A rejected move: its message on row 18 and the prompt again.
            t.send("13-6\r")
            t.wait_until(lambda: t.row(18).startswith("I didn't understand that!")
                         and t.row(20).rstrip() == "Your move:" and t.cursor() == (20, 10),
                         "the message and a fresh prompt")

            # An accepted one: the computer rolls (typed dice too), moves, and
            # the human is asked to roll.
            t.send(move + "\r")
            t.wait_for("die 1 and 2: ")
            t.send("6 5\r")
            t.at_prompt("Return to roll: ", timeout=20)
            assert "I didn't understand" not in t.row(18), t.row(18)
            t.send("\x04")
            assert t.wait_exit() == ("exit", 0)
            assert "Played 0 game(s), white wins 0, black wins 0" in t.text()
            assert t.modes_now() == t.modes_before


def test_three_self_play_games_show_the_tally(binary):
    with vt.Term(binary, ["-G", "3"]) as t:
        t.wait_until(lambda: "Another game? " in t.row(23), "the end of the third game", timeout=120)
        assert re.match(r"Played 2 games, white wins \d+, black wins \d+\.", t.row(22)), t.text()
        assert re.match(r"(White|Black) wins.*Another game\? ", t.row(23)), t.row(23)
        t.send("n")
        assert t.wait_exit(timeout=10) == ("exit", 0)
        assert re.search(r"Played 3 game\(s\), white wins \d+, black wins \d+", t.text()), t.text()
        assert t.modes_now() == t.modes_before


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
