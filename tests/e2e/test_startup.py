"""Start-up in a terminal: banner, colour question, the first board, the end."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402


def numbers_row(first, last):
    """Point numbers as the board prints them, "%2d" at columns 2..54."""
    step = 1 if last > first else -1
    points = list(range(first, last + step, step))
    row = [" "] * 80
    for i, p in enumerate(points, start=1):
        col = 4 * i - 2 if i <= 6 else 4 * i + 6
        row[col:col + 2] = "%2d" % p
    return "".join(row)[:56]


def test_banner_and_colour_question(binary):
    with vt.Term(binary) as t:
        t.wait_for("Backgammon, By Ostrel")
        t.wait_for("Press any Key: ")
        t.send("x")
        t.wait_for("Will you be playing white, or black? ")
        lines = t.screen.display
        question = next(i for i, line in enumerate(lines) if "Will you be playing" in line)
        assert lines[question - 1].startswith("Press any Key: "), "the question follows on its own row"
        assert t.cursor() == (question, len("Will you be playing white, or black? "))


def test_the_key_at_the_key_prompt_is_echoed(binary):
    # Enter moves to the next row by itself; any other key shows and is
    # followed by one newline, so the question always starts the next row.
    for key, shown in (("\r", "Press any Key: "), ("x", "Press any Key: x")):
        with vt.Term(binary) as t:
            t.wait_for("Press any Key: ")
            t.send(key)
            t.wait_for("Will you be playing white, or black? ")
            lines = t.text().split("\n")
            row = next(i for i, line in enumerate(lines) if line.startswith("Press any Key"))
            assert lines[row].rstrip() == shown.rstrip(), lines[row]
            assert lines[row + 1].startswith("Will you be playing white, or black? "), lines[row + 1]


def test_colour_question_ignores_other_keys(binary):
    with vt.Term(binary) as t:
        t.wait_for("Press any Key: ")
        t.send("x")
        t.wait_for("Will you be playing white, or black? ")
        t.send("q\x1b[A\x1bOP7é")  # a letter, an arrow key, F1, a digit, a non-ASCII letter
        t.settle()
        assert "╔" not in t.text()
        t.send("b")
        t.wait_for("╔")


def board_checks(flipped):
    if flipped:
        return numbers_row(13, 24), numbers_row(12, 1), (35, [14, 13, 12])
    return numbers_row(1, 12), numbers_row(24, 13), (23, [2, 3, 4])


def test_board_in_both_orientations(binary):
    for colour, flipped in (("b", False), ("W", True)):
        with vt.Term(binary) as t:
            vt.start_human_game(t, colour)
            top, bottom, (white_col, white_rows) = board_checks(flipped)
            assert t.row(0)[:56] == top, (colour, t.row(0))
            assert t.row(16)[:56] == bottom, (colour, t.row(16))
            corner = t.cell(1, 0)
            assert corner.data == "╔" and corner.fg == "red" and corner.bold, corner
            assert t.cell(0, 2).fg == "red" and not t.cell(0, 3).bold, "point numbers in plain red"
            assert t.cell(1, 26).data == "╦" and t.cell(15, 58).data == "╝"
            # White's 6 point: its first three checkers stay whatever the
            # computer plays first (an opening move takes at most two).
            for r in white_rows:
                c = t.cell(r, white_col)
                assert c.data == "☻" and c.fg == "white" and c.bg == "black", (colour, r, c)
            die_box = t.cell(3, 64)
            assert die_box.data == "┌" and die_box.fg == "green" and die_box.bold, die_box
            assert b"\x1b[91m" in t.raw, "light red as a colour of its own on a 256-colour terminal"


def test_board_colours_on_an_8_colour_terminal(binary):
    with vt.Term(binary, term="xterm") as t:
        vt.start_human_game(t, "b")
        corner = t.cell(1, 0)
        assert corner.data == "╔" and corner.fg == "red" and corner.bold, corner
        # Black's two checkers on point 1 (top left): brown is ANSI yellow.
        black = t.cell(2, 3)
        assert black.data == "☺" and black.fg in ("brown", "yellow") and not black.bold, black
        assert b"\x1b[91m" not in t.raw, "no colours beyond the eight the terminal has"


USAGE = "Usage: velk [-R] [-D ...] [-G n] [-W] [-T] [-L n] [-m N] [-o FILE]\n            [--resume FILE]\n"


def test_usage(binary):
    for args in (["x"], ["-Q"], ["-"], ["-G", "1", "foo"]):
        status, out, _ = vt.run_plain(binary, args)
        assert status == 2, (args, status)
        assert out == USAGE, (args, out)
    with vt.Term(binary, ["x"]) as t:
        assert t.wait_exit() == ("exit", 2)
        assert b"Usage: velk" in t.raw and b"\x1b" not in t.raw, bytes(t.raw)


def test_help(binary):
    for args in (["-h"], ["--help"]):
        status, out, err = vt.run_plain(binary, args)
        assert status == 0 and err == "", (args, status, err)
        lines = out.split("\n")
        assert lines[0] + "\n" + lines[1] + "\n" == USAGE, (args, out)
        for option in ("-G n", "-R", "-D", "-W", "-o FILE, --record FILE", "-h, --help"):
            assert any(line.lstrip().startswith(option) for line in lines), (option, out)
        assert "velk(6)" in out and max(len(line) for line in lines) < 80, out
    with vt.Term(binary, ["-h"]) as t:
        assert t.wait_exit() == ("exit", 0)
        assert b"\x1b" not in t.raw, "the help leaves the terminal alone"
        assert USAGE.replace("\n", "\r\n").encode() in t.raw, t.raw


def test_end_of_input_restores_the_terminal(binary):
    with vt.Term(binary) as t:
        vt.start_human_game(t, "b")
        t.send("\x04")
        assert t.wait_exit() == ("exit", 0)
        summary = b"Played 0 game(s), white wins 0, black wins 0\r\n"
        assert t.raw.endswith(summary), bytes(t.raw[-200:])
        assert t.raw.rfind(b"\x1b[?1049l") < t.raw.rfind(summary), "the line is on the normal screen"
        assert "Played 0 game(s), white wins 0, black wins 0" in t.text()
        assert t.modes_now() == t.modes_before, "terminal modes restored"


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
