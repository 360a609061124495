"""Bytes from outside: escape sequences and Alt-keys at the single-key
questions, pastes with invalid UTF-8 at a line prompt, and a terminal type
full of control characters in the error message."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402

# Keys without a character, as terminals send them, whatever the terminal
# type lists: each must count as one key that chooses and answers nothing.
KEYS_WITHOUT_CHARACTER = [
    ("Down, normal mode", b"\x1b[B"),
    ("Down, application mode", b"\x1bOB"),
    ("F1", b"\x1bOP"),
    ("F5", b"\x1b[15~"),
    ("Ctrl-Right", b"\x1b[1;5C"),
    ("Linux console F1", b"\x1b[[A"),
    ("cursor position request", b"\x1b[6n"),
    ("Alt-b", b"\x1bb"),
    ("Alt-y", b"\x1by"),
    ("Alt-w", b"\x1bw"),
]


def send_keys_apart(t, keys):
    for _, key in keys:
        t.send(key)
        time.sleep(0.03)


def assert_colour_question_answers_only_a_letter(binary, keys):
    with vt.Term(binary) as t:
        t.wait_for("Press any Key: ")
        t.send("x")
        t.wait_for("Will you be playing white, or black? ")
        send_keys_apart(t, keys)
        t.settle()
        assert "╔" not in t.text(), "no colour chosen"
        assert t.row(4).rstrip() == "Will you be playing white, or black?", t.row(4)
        t.send("w")
        t.wait_for("╔")


def test_keys_without_a_character_at_the_colour_question(binary):
    assert_colour_question_answers_only_a_letter(binary, KEYS_WITHOUT_CHARACTER)


def test_keys_without_a_character_at_yes_no_questions(binary):
    # "Another game?": Alt-y is not a yes; the arrow ends the run as any key but Y does.
    for name, key in (("Alt-y", b"\x1by"), ("Up", b"\x1b[A"), ("Up, application mode", b"\x1bOA")):
        with vt.Term(binary, ["-G", "1"]) as t:
            vt.wait_for_any(t, ["Another game? "], timeout=60)
            t.settle(0.1)
            t.send(key)
            assert t.wait_exit() == ("exit", 0), name
            assert "Played 1 game(s)" in t.text(), name

    # "Do you really want to quit?": the key counts as no, and none of its
    # bytes lands in the next line.
    with vt.Term(binary, ["-R"]) as t:
        vt.reach_roll_prompt(t)
        for name, key in KEYS_WITHOUT_CHARACTER:
            t.send("q\r")
            t.wait_for("Do you really want to quit? ")
            t.send(key)
            t.settle(0.1)
            t.send("x")
            t.settle(0.1)
            assert t.row(20).rstrip() == "Return to roll:x", (name, t.row(20))
            t.send("\x15")  # Ctrl-U: an empty line again


def test_keys_without_a_character_at_the_double_question(binary):
    """A position loaded with White far ahead: after Black's move the
    computer doubles, and only Y or N answers."""
    with vt.Term(binary, ["-R"]) as t:
        vt.reach_roll_prompt(t)
        t.send("load\r")
        t.wait_for("point white black, or a Position ID: ")
        for line in ("2 15 0", "1 0 15", ""):  # White on its 2 point, Black on its far end
            t.send(line + "\r")
            t.settle(0.1)
        t.send("\r")
        t.wait_for("die 1 and 2: ")
        t.send("6 5\r")
        t.wait_for("Your move: ")
        t.send("1/6 1/5\r")
        t.wait_for("White doubles. Do you accept? ")
        send_keys_apart(t, KEYS_WITHOUT_CHARACTER)
        t.settle()
        assert t.row(18).rstrip() == "White doubles. Do you accept?", t.row(18)
        t.send("y")
        t.wait_for("die 1 and 2: ")  # the game goes on: the computer's roll, typed
        assert "│ 2 │" in t.text(), "the cube at 2 on the taker's side"


# What terminals send unasked, each in one write as it arrives: replies to
# colour and status queries, strings, escapes with intermediates, an 8-bit
# CSI. The "b" in "rgb" and the "B" of the arrow must not choose Black.
TERMINAL_REPLIES = [
    ("OSC colour reply ended by ST", b"\x1b]11;rgb:0000/0000/0000\x1b\\"),
    ("OSC colour reply ended by BEL", b"\x1b]10;rgb:ffff/ffff/ffff\x07"),
    ("DCS status reply", b"\x1bP1$r0;1m\x1b\\"),
    ("APC", b"\x1b_Gi=31;OK\x1b\\"),
    ("PM", b"\x1b^b\x1b\\"),
    ("SOS", b"\x1bXb\x1b\\"),
    ("ESC SP F", b"\x1b F"),
    ("ESC ( B", b"\x1b(B"),
    ("ESC # 8", b"\x1b#8"),
    ("8-bit CSI Down", "\x9bB".encode("utf-8")),
    ("8-bit OSC and ST", "\x9d11;rgb:0/0/0\x9c".encode("utf-8")),
]


def test_terminal_replies_choose_nothing_at_the_colour_question(binary):
    assert_colour_question_answers_only_a_letter(binary, TERMINAL_REPLIES)


def send_split(t, first, rest, gap=0.04):
    """A sequence whose bytes arrive `gap` seconds apart, as over a jittery link."""
    t.send(first)
    time.sleep(gap)
    t.send(rest)


def test_an_escape_sequence_split_by_40_ms_is_still_one_key(binary):
    with vt.Term(binary, ["-R"]) as t:
        t.wait_for("Press any Key: ")
        t.send("x")
        t.wait_for("Will you be playing white, or black? ")
        send_split(t, b"\x1b", b"[B")
        t.settle()
        assert "╔" not in t.text(), "the B of a split Down chose Black"
        send_split(t, b"\x1b", b"OB")
        t.settle()
        assert "╔" not in t.text(), "the B of a split Down chose Black"
        # Back to the usual start of a game with typed dice, then a line prompt.
        t.send("b")
        prompt = vt.wait_for_any(t, vt.LINE_PROMPTS)
        t.at_prompt(prompt)
        send_split(t, b"\x1b", b"[A")
        send_split(t, b"\x1b[", b"1;5C")
        t.settle()
        assert t.waiting_at(prompt), (prompt, t.row(20))


def test_a_lone_escape_key_still_answers(binary):
    with vt.Term(binary, ["-R"]) as t:
        vt.reach_roll_prompt(t)
        t.send("q\r")
        t.wait_for("Do you really want to quit? ")
        t.settle(0.1)
        start = time.monotonic()
        t.send(b"\x1b")  # no, after the pause that ends an escape
        t.at_prompt("Return to roll: ", timeout=1.0)
        assert time.monotonic() - start < 1.0


def test_a_paste_with_invalid_bytes_still_ends_the_line(binary):
    pastes = [
        ("invalid byte", b"q\xe9\r"),
        ("character cut short", b"q\xe2\x82\r"),
        ("escape sequence cut short", b"q\x1b[1;\r"),
        ("keypad Enter, application mode", b"q\x1bOM"),
    ]
    for lang in ("C.UTF-8", "C"):
        with vt.Term(binary, ["-R"], lang=lang) as t:
            vt.reach_roll_prompt(t)
            for name, paste in pastes:
                t.send(paste)  # one write, as a paste arrives
                t.wait_for("Do you really want to quit? ")
                t.send("n")
                t.settle(0.1)
                assert t.row(20).rstrip() == "Return to roll:", (lang, name, t.row(20))


def test_control_characters_in_term_are_shown_escaped(binary):
    with vt.Term(binary, term="x\x1b]0;pwned\x07\x1b[2J") as t:
        assert t.wait_exit() == ("exit", 1)
        out = bytes(t.raw)
        assert b"\x1b" not in out and b"\x07" not in out, out
        assert out.decode() == ('velk: unknown terminal type "x\\x1b]0;pwned\\x07\\x1b[2J"; '
                                "set TERM to your terminal type\r\n"), out


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
