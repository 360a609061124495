"""The player at the table: help at both prompts, quit and a refused
double at the move prompt, the computer's turn at a person's pace (and cut
short by a key), text that no longer applies cleared, the cube after a
load, a mistyped Position ID at load, typed moves with loose spaces, a game
that nobody could see refused, and self-play on a terminal that cannot show
it."""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402

SUMMARY_3 = "Played 3 game(s), white wins 2, black wins 4"


def to_black_move(t):
    """A game as Black with typed dice (-R), up to Black's first "Your move: ";
    returns Black's dice."""
    if vt.start_human_game(t, "b") == "Your move: ":
        found = re.search(r"Black starts with a (\d), (\d)", t.row(19))
        assert found, t.text()
        return int(found.group(2)), int(found.group(1))
    t.send("\r")
    t.wait_for("die 1 and 2: ")
    t.send("6 5\r")
    t.at_prompt("Your move: ", timeout=20)
    return 6, 5


# The starting position as lines of the load command: point, White, Black.
START = ["1 0 2", "6 5 0", "8 3 0", "12 0 5", "13 5 0", "17 0 3", "19 0 5", "24 2 0"]
DOUBLE_ACCEPTED = "Black doubles. Do you accept? Yes."


def board_rows(t):
    """The board picture with everything beside it: rows 0 to 17."""
    return t.screen.display[:18]


def shown_rows(t):
    return [t.row(r).rstrip() for r in (21, 22, 23)]


def command(t, text, prompt="Return to roll: "):
    """Types a line at the prompt and waits until the prompt is back."""
    t.send(text + "\r")
    t.wait_until(lambda: t.waiting_at(prompt) and t.row(20).rstrip() == prompt.rstrip(), "%r answered" % text)
    t.settle(0.1)


LOAD_PROMPT = "point white black, or a Position ID:"


def load(t, lines):
    """The load command at the roll prompt, a line at a time."""
    t.send("load\r")
    for line in lines:
        t.wait_until(lambda: t.row(18).startswith(LOAD_PROMPT), "the load prompt")
        t.send(line + "\r")
        t.wait_until(lambda: not t.row(18).startswith(LOAD_PROMPT + line), "the line taken")
    t.wait_until(lambda: t.row(18).startswith(LOAD_PROMPT), "the load prompt")
    command(t, "")  # the empty line ends it, and the roll prompt is back


def roll(t, dice):
    """Rolls at the roll prompt with typed dice (-R), up to the move prompt."""
    t.send("\r")
    t.wait_for("die 1 and 2: ")
    t.send(dice + "\r")
    t.at_prompt("Your move: ", timeout=10)


def computer_turn(t, dice, extra=""):
    """Types the computer's dice (-R), with `extra` keys right behind them;
    returns how long it took until the roll prompt waited again."""
    t.wait_for("die 1 and 2: ")
    t.wait_until(lambda: t.cursor() == (18, 13), "the dice prompt waiting")
    start = time.monotonic()
    t.send(dice + "\r" + extra)
    t.wait_until(lambda: t.waiting_at("Return to roll: "), "the roll prompt", timeout=20)
    return time.monotonic() - start


def test_help_quit_and_double_at_the_prompts(binary):
    with vt.Term(binary, ["-R"]) as t:
        vt.reach_roll_prompt(t)
        board = board_rows(t)
        for word in ("help", "?"):
            command(t, word)
            help_rows = shown_rows(t)
            assert help_rows[0].startswith("Enter or roll: roll.") and "12/5 moves your checker on 12" in \
                help_rows[2], help_rows
            assert board_rows(t) == board, "the help changed the board"
        roll(t, "6 5")
        assert shown_rows(t) == ["", "", ""], "the help went with the roll"
        board = board_rows(t)

        command(t, "help", "Your move: ")
        help_rows = shown_rows(t)
        assert help_rows[0].startswith("A move names each checker's start point and die") and \
            "1/6/5" in help_rows[1] and "hint" in help_rows[2], help_rows
        assert board_rows(t) == board, "the help changed the board"

        command(t, "double", "Your move: ")
        assert t.row(18).startswith("A double comes before the roll"), t.text()

        t.send("q\r")
        t.wait_for("Do you really want to quit? ")
        t.send("n")
        t.at_prompt("Your move: ")
        assert t.row(19).startswith("Black rolls a 6 and a 5"), "the same dice"
        assert board_rows(t) == board

        vt.quit_as_black(t, "quit")


def test_stale_rows_the_cube_after_load_and_a_skipped_turn(binary):
    with vt.Term(binary, ["-R"]) as t:
        vt.reach_roll_prompt(t)
        load(t, START)
        assert "point white black" not in t.text(), "the load prompt is gone"
        assert t.row(8)[27:32] == "│ 1 │", "the centred cube after the load"

        # The computer's answer to a double stays in sight before the roll.
        t.send("d\r")
        t.wait_for(DOUBLE_ACCEPTED)
        t.pump(0.5)
        assert t.row(19).startswith(DOUBLE_ACCEPTED), t.text()
        t.wait_for("die 1 and 2: ")
        assert t.row(3)[27:32] == "│ 2 │", "White holds the cube"

        t.send("6 5\r")
        t.at_prompt("Your move: ")
        # The blot left on 18 is out of reach of White's 3 and 1.
        t.send("12/6 12/5\r")
        paced = computer_turn(t, "3 1")
        # Its checker steps and the end of its turn are held for the person.
        assert paced >= 0.5, paced

        # A long line wraps into row 21; once read, its tail goes.
        command(t, "x" * 78)
        assert t.row(21).strip() == "", t.text()
        command(t, "dump")
        assert t.row(21).startswith("00 "), t.text()

        roll(t, "6 5")
        assert shown_rows(t) == ["", "", ""], "the dump went with the roll"
        t.send("12/6 12/5\r")
        # A key during the computer's turn ends its holds and is thrown away.
        skipped = computer_turn(t, "3 1", extra="x")
        assert skipped < 0.4 and skipped < paced, (skipped, paced)
        t.settle()
        assert t.row(20).rstrip() == "Return to roll:", t.row(20)

        load(t, START)
        assert t.row(3)[27:32] == "│ 2 │" and t.row(8)[27:32] == "     ", "the cube where it was"
        t.send("\x04")
        assert t.wait_exit() == ("exit", 0)


def test_a_mistyped_id_at_load_loses_nothing(binary):
    """A Position ID one character short, then the empty line that leaves
    load: the game goes on from its position, and the record holds no load."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "games.mat")
        with vt.Term(binary, ["-R", "-o", path]) as t:
            vt.reach_roll_prompt(t)
            board = board_rows(t)
            t.send("load\r")
            t.wait_until(lambda: t.row(18).startswith("point white black"), "the load prompt")
            t.send("4HPwATDgc/ABM\r")
            # The line is answered in front of the prompt.
            t.wait_until(lambda: "point white black" in t.row(18) and not t.row(18).startswith("point"), "the answer")
            answer = t.row(18)
            command(t, "")
            after = board_rows(t), t.row(18).strip()
            t.send("\r")
            t.wait_for("die 1 and 2: ")
            t.send("6 5\r")
            assert vt.wait_for_any(t, ["Your move: ", "Another game? "], timeout=10) == "Your move: ", t.text()
            assert after == (board, ""), "the position in play is on the board as it was, the load prompt gone"
            vt.quit_as_black(t)
        with open(path) as f:
            record = f.read()
        assert "Position ID" not in record and "Wins 1 point" in record, record
        assert answer.startswith("A Position ID has 14 characters. " + LOAD_PROMPT), answer


def point_columns(point):
    """The three columns of a point's checkers (Black's side at the bottom)
    and its rows, downward from the top edge or upward from the bottom."""
    if point <= 12:
        label = 4 * point - 2 if point <= 6 else 4 * point + 6
        rows = range(2, 7)
    else:
        i = 25 - point
        label = 4 * i - 2 if i <= 6 else 4 * i + 6
        rows = range(10, 15)
    return (label, label + 1, label + 2), rows


def counts_on_screen(t):
    """(white, black) checkers per point 0 to 25, read from the board picture;
    Black's bar is the upper half of the middle column, White's the lower."""
    counts = [[0, 0] for _ in range(26)]

    def add(point, cells):
        for r, c in cells:
            glyph = t.cell(r, c).data
            counts[point][0] += glyph == "☻"
            counts[point][1] += glyph == "☺"

    for point in range(1, 25):
        columns, rows = point_columns(point)
        add(point, [(r, c) for r in rows for c in columns])
    add(0, [(r, c) for r in (5, 6) for c in (28, 29, 30)])
    add(25, [(r, c) for r in (10, 11) for c in (28, 29, 30)])
    return counts


def pips_on_screen(t):
    """The pip counts that the board picture shows, and those written beside it."""
    counts = counts_on_screen(t)
    white = sum(p * counts[p][0] for p in range(1, 26))
    black = sum((25 - p) * counts[p][1] for p in range(0, 25))
    shown = re.search(r"White pips: +(\d+)", t.row(0)), re.search(r"Black pips: +(\d+)", t.row(1))
    assert all(shown), t.text()
    return (white, black), (int(shown[0].group(1)), int(shown[1].group(1)))


def test_pip_counts_follow_the_board(binary):
    with vt.Term(binary, ["-R"]) as t:
        prompt = vt.start_human_game(t, "b")
        t.settle()
        counted, shown = pips_on_screen(t)
        assert shown == counted and counted[1] == 167, (shown, counted)
        assert "Type ? for help" in t.row(16), "where help is, before the first move"
        if prompt == "Your move: ":
            found = re.search(r"Black starts with a (\d), (\d)", t.row(19))
            t.send("17/%s 17/%s\r" % found.groups())
            computer_turn(t, "3 1")

        # A hit: Black's 6 from point 1 sends White's blot on 7 to the bar.
        load(t, ["1 0 2", "19 0 13", "7 1 0", "13 14 0"])
        counted, shown = pips_on_screen(t)
        assert shown == counted == (189, 126), (shown, counted)
        roll(t, "6 5")
        t.send("1/6 19/5\r")
        t.wait_for("die 1 and 2: ")
        t.settle(0.1)
        counted, shown = pips_on_screen(t)
        assert shown == counted == (189 - 7 + 25, 126 - 11), (shown, counted)
        computer_turn(t, "6 5")

        # Bearing off.
        load(t, ["19 0 5", "24 0 10", "6 15 0"])
        roll(t, "6 1")
        t.send("19/6 24/1\r")
        t.wait_for("die 1 and 2: ")
        t.settle(0.1)
        counted, shown = pips_on_screen(t)
        assert shown == counted == (90, 40 - 7), (shown, counted)
        t.send("\x15\x04")
        assert t.wait_exit() == ("exit", 0)


def test_pip_counts_in_self_play(binary):
    with vt.Term(binary, ["-G", "1"]) as t:
        t.wait_until(lambda: "Another game? " in t.row(23), "the end of the game", timeout=60)
        t.settle()
        counted, shown = pips_on_screen(t)
        assert shown == counted and 0 in counted, (shown, counted)
        assert "Type ? for help" not in t.text(), "no prompts, no help"
        t.send("n")
        assert t.wait_exit() == ("exit", 0)


def test_a_hint_and_its_move_played(binary):
    with vt.Term(binary, ["-R"]) as t:
        vt.reach_roll_prompt(t)
        roll(t, "6 5")
        board, dice_row = board_rows(t), t.row(19)
        command(t, "hint", "Your move: ")
        best = re.match(r"1\. (\S+(?: \S+)*?) +[+-]\d\.\d{3} +win \d+\.\d %, gammon [\d.]+ % / [\d.]+ %$",
                        t.row(21).rstrip())
        others = [m.group(1) for m in (re.match(r"[23]\. (\S+(?: \S+)*?) +[+-]\d\.\d{3}  -\d\.\d{3}$",
                                                t.row(r).rstrip()) for r in (22, 23)) if m]
        assert best, t.text()
        assert board_rows(t) == board and t.row(19) == dice_row, "the hint changed the game"
        # Any move shown is played as typed. The opening decides the position
        # (its seed comes from the start-up wait), and a roll with a checker
        # on the bar may leave no other move to show.
        t.send((others[0] if others else best.group(1)) + "\r")
        # Next comes the roll of the computer's turn, or its double first.
        after = vt.wait_for_any(t, ["die 1 and 2: ", "Do you accept?"])
        assert shown_rows(t) == ["", "", ""], "the hint went with the move"
        assert not t.row(18).startswith(("I did", "You ")), t.text()
        if after == "Do you accept?":
            t.send("n")  # the double declined ends the game
            t.wait_for("Another game?")
            t.send("n")
        else:
            t.send("\x15\x04")
        assert t.wait_exit() == ("exit", 0)


def test_spaced_and_broken_move_texts(binary):
    with vt.Term(binary, ["-R"]) as t:
        high, low = to_black_move(t)
        board = t.text().split("\n")[:17]
        # Point 17 and the six points ahead of it are Black's or open at the
        # start, whatever the computer opened with.
        rejected = [
            ("17//%d" % high, "I did not understand that!"),
            ("17/%d/" % high, "I did not understand that!"),
            ("b%d" % high, "I did not understand that!"),
            ("/%d" % high, "I did not understand that!"),
            ("17/ %d 17/%d" % (high, low), "I did not understand that!"),
            ("17-%d" % high, "I didn't understand that!"),
        ]
        for text, message in rejected:
            t.send(text + "\r")
            t.wait_until(lambda: t.row(18).rstrip() == message and t.waiting_at("Your move: "),
                         "%r answered %r" % (text, message))
            assert t.text().split("\n")[:17] == board, "a rejected move changed the board"
            t.send("\x15")
            t.send("17/1 17/1 17/1\r")  # a message of its own, so each answer is seen anew
            t.wait_until(lambda: t.row(18).startswith("You must make"), "the count message")

        t.send("   17/%d    17/%d   \r" % (high, low))
        t.wait_for("die 1 and 2: ")
        assert not t.row(18).startswith(("I did", "I didn't")), t.text()
        t.send("\x15\x04")
        assert t.wait_exit() == ("exit", 0)


def run_on_terminal_input(binary, args, stdout):
    """Runs velk with a terminal for its input and `stdout` for its output;
    returns (status, stderr)."""
    master, slave = os.openpty()
    try:
        p = subprocess.run([binary] + args, stdin=slave, stdout=stdout, stderr=subprocess.PIPE, timeout=10)
    finally:
        os.close(slave)
        os.close(master)
    return p.returncode, p.stderr.decode("utf-8", "replace")


def test_a_game_nobody_could_see_is_refused(binary):
    for args in ([], ["-R"], ["-G", "abc"], ["-G", "0"]):
        with tempfile.TemporaryFile() as out:
            status, err = run_on_terminal_input(binary, args, out)
            out.seek(0)
            written = out.read()
        assert status == 1, (args, status, err)
        assert written == b"", (args, written)
        assert err.count("\n") == 1 and err.startswith("velk: ") and "-G n" in err, (args, err)
    status, err = run_on_terminal_input(binary, [], subprocess.PIPE)
    assert status == 1 and "-G n" in err, (status, err)

    # Self-play needs nobody to look: the batch is played and summed up.
    with tempfile.TemporaryFile() as out:
        status, err = run_on_terminal_input(binary, ["-G", "3"], out)
        out.seek(0)
        assert (status, out.read().decode(), err) == (0, SUMMARY_3 + "\n", ""), (status, err)

    # A program driving velk through pipes is no player at a terminal.
    status, out, err = vt.run_plain(binary, [])
    assert (status, err) == (0, "") and out.endswith("Played 0 game(s), white wins 0, black wins 0\n"), (status, out)


def picture(t):
    """The board, the cube and the pip counts, without the dice boxes."""
    return t.screen.display[:2] + [row[:63] for row in t.screen.display[2:17]]


def take_back(t, prompt):
    command(t, "undo", prompt)
    assert t.row(21).rstrip() == "Taken back.", t.text()


def best_move(t):
    """The first move the hint shows at the move prompt."""
    command(t, "hint", "Your move: ")
    found = re.match(r"1\. (\S+(?: \S+)*?) +[+-]\d\.\d{3}", t.row(21))
    assert found, t.text()
    return found.group(1)


def test_take_backs_at_80x24(binary):
    """A game as Black with typed dice: the roll taken back at the move
    prompt, then the move and the computer's reply at the next roll prompt,
    each made again; the screen as it was at each."""
    with vt.Term(binary, ["-R"], rows=24) as t:
        vt.reach_roll_prompt(t)
        at_roll = picture(t)
        roll(t, "6 5")
        take_back(t, "Return to roll: ")
        assert picture(t) == at_roll, "the board as it was before the roll"
        roll(t, "6 5")
        at_move, rolled = picture(t), t.row(19)
        move = best_move(t)
        t.send(move + "\r")
        computer_turn(t, "3 1")
        t.settle()
        after_reply = picture(t)
        take_back(t, "Your move: ")
        assert picture(t) == at_move, "the board as it was before the move"
        assert t.row(19) == rolled and rolled.startswith("Black rolls a 6 and a 5"), t.text()
        t.send(move + "\r")
        computer_turn(t, "3 1")
        t.settle()
        assert picture(t) == after_reply, "the move and the reply made again"
        vt.quit_as_black(t)

    # Before the first decision of the game there is nothing to take back.
    with vt.Term(binary, ["-R"], rows=24) as t:
        first = vt.start_human_game(t, "b")
        command(t, "back", first)
        assert t.row(21).rstrip() == "Nothing to take back.", t.text()
        vt.quit_as_black(t)


def test_self_play_on_a_terminal_that_cannot_show_it(binary):
    for term in ("dumb", "", "no-such-terminal"):
        with vt.Term(binary, ["-G", "3"], term=term) as t:
            assert t.wait_exit(timeout=30) == ("exit", 0), term
            assert t.raw.decode().strip() == SUMMARY_3, (term, bytes(t.raw))
    # A game against the computer still needs a screen.
    with vt.Term(binary, term="dumb") as t:
        assert t.wait_exit() == ("exit", 1)
        assert "cannot move the cursor" in t.text(), t.text()


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
