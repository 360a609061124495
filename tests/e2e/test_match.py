"""Matches in a terminal of 80 x 24: the side notes right of the board (the
match, the score, the Crawford game, what a game was worth), a person's
double refused in the Crawford game, the match's end with "Another match?",
and the new match it starts; in money play only the game's worth is new."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402

NOTES = 61  # the first column of the side notes


def note(t, row):
    return t.row(row)[NOTES - 1:].strip()


def notes(t):
    """The match's notes: the length, the score, the Crawford game, the worth."""
    return note(t, 2), note(t, 8), note(t, 14), note(t, 17)


def to_roll_prompt(t):
    """From a line prompt of a game played as Black up to "Return to roll: ":
    an opening move from point 17, whose points ahead are open."""
    if t.waiting_at("Your move: "):
        found = re.search(r"Black starts with a (\d), (\d)", t.row(19))
        assert found, t.text()
        t.send("17/%s 17/%s\r" % found.groups())
        t.at_prompt("Return to roll: ", timeout=20)


def quit_game(t, question):
    t.send("q\r")
    t.wait_for("Do you really want to quit? ")
    t.send("y")
    t.wait_until(lambda: question in t.row(23), question)


def test_a_match_to_two_against_the_computer(binary):
    with vt.Term(binary, ["-m", "2"], rows=24) as t:
        vt.start_human_game(t, "b")
        assert notes(t) == ("Match to 2", "White 0  Black 0", "", ""), t.text()

        # White wins the first game by a quit: one point short, so the next
        # game is the Crawford game.
        quit_game(t, "White wins. Another game? ")
        assert notes(t) == ("Match to 2", "White 1  Black 0", "", "White won 1 point"), t.text()
        t.send("y")
        t.wait_until(lambda: vt.wait_for_any(t, vt.LINE_PROMPTS) and note(t, 14) == "Crawford game", "the Crawford game")
        assert notes(t) == ("Match to 2", "White 1  Black 0", "Crawford game", ""), t.text()

        # No double in it: the person is told why, and asked again.
        to_roll_prompt(t)
        t.send("double\r")
        t.wait_until(lambda: t.row(19).startswith("Nobody may double in the Crawford game."), "the refusal")
        t.at_prompt("Return to roll: ")
        assert "doubles" not in t.text() and t.row(20).rstrip() == "Return to roll:", t.text()

        # White wins the match.
        quit_game(t, "White wins. Another match? ")
        assert t.row(22).rstrip() == "White wins the match, 2 to 0.", t.text()
        assert notes(t) == ("Match to 2", "White 2  Black 0", "", "White won 1 point"), t.text()

        # Another match starts at 0 to 0; the end of input ends the run.
        t.send("y")
        t.wait_until(lambda: note(t, 8) == "White 0  Black 0" and vt.wait_for_any(t, vt.LINE_PROMPTS), "a new match")
        t.settle()
        assert notes(t) == ("Match to 2", "White 0  Black 0", "", ""), t.text()
        t.send("\x04")
        assert t.wait_exit() == ("exit", 0)
        assert "Played 1 match(es), white wins 1, black wins 0\nPlayed 2 game(s), white wins 2, black wins 0" \
            in "\n".join(line.rstrip() for line in t.text().split("\n")), t.text()
        assert t.modes_now() == t.modes_before


def test_no_to_another_game_leaves_the_match_unfinished(binary):
    with vt.Term(binary, ["-m", "5"], rows=24) as t:
        vt.start_human_game(t, "b")
        quit_game(t, "White wins. Another game? ")
        t.send("n")
        assert t.wait_exit() == ("exit", 0)
        assert "Played 0 match(es), white wins 0, black wins 0" in t.text(), t.text()
        assert "Played 1 game(s), white wins 1, black wins 0" in t.text(), t.text()


def final_screen(binary, args):
    with vt.Term(binary, args, rows=24) as t:
        t.wait_until(lambda: re.search(r"Another (game|match)\? ", t.row(23)), "the end", timeout=120)
        t.settle()
        found = notes(t), t.row(22).rstrip(), t.row(23).rstrip()
        t.send("n")
        assert t.wait_exit(timeout=10) == ("exit", 0)
        return found, t.text()


def test_self_play_shows_the_match_and_its_end(binary):
    cases = [
        # (arguments, a match's notes shown)
        (["-G", "1", "-m", "3"], True),
        (["-G", "1", "-m", "1", "-L", "2"], True),
        (["-G", "1"], False),  # money play: only what the game was worth
    ]
    for args, match in cases:
        ((length, score, crawford, worth), tally, question), after = final_screen(binary, args)
        summary = re.search(r"Played (\d+) game\(s\), white wins (\d+), black wins (\d+)", after)
        assert summary, (args, after)
        won = re.fullmatch(r"(White|Black) won (\d+) points?", worth)
        assert won, (args, worth)
        assert crawford == "", (args, crawford)
        if not match:
            assert (length, score) == ("", ""), (args, length, score)
            assert re.fullmatch(r"(White|Black) wins.*Another game\?", question), (args, question)
            assert int(won.group(2)) == int(summary.group(2)) + int(summary.group(3)), (args, worth, after)
            continue
        n = int(args[args.index("-m") + 1])
        assert length == "Match to %d" % n, (args, length)
        m = re.fullmatch(r"White (\d+)  Black (\d+)", score)
        assert m, (args, score)
        white, black = int(m.group(1)), int(m.group(2))
        assert (white, black) == (int(summary.group(2)), int(summary.group(3))), (args, score, after)
        winner = "White" if white >= n else "Black"
        assert max(white, black) >= n > min(white, black), (args, score)
        assert won.group(1) == winner and question.startswith(winner) and question.endswith("Another match?"), \
            (args, worth, question)
        assert tally == "%s wins the match, %d to %d." % (winner, max(white, black), min(white, black)), (args, tally)
        assert "Played 1 match(es), white wins %d, black wins %d" % (white >= n, black >= n) in after, (args, after)


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
