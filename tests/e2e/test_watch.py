"""Watching the computer play (-W) in a terminal: the flicker of the dice and
each checker step show, the games stay the same, keys typed meanwhile answer
nothing, and Ctrl-C still ends the run with the terminal restored."""

import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402

# One game: the question comes after it (a paced game takes about a minute).
COUNT = "1"
RESTORE = b"\x1b[?1049l"  # xterm: back from the alternate screen
OPENING_DIE = re.compile(r"^(White|Black) rolls a \d\.\s*$")


def die_face(t):
    """The face in the upper dice box."""
    return tuple(t.row(r)[66:71] for r in (4, 5, 6))


def board(t):
    return tuple(t.row(r)[:59] for r in range(1, 16))


def run_over(t):
    """An unpaced run may be over before it is first looked at."""
    return "Another game? " in t.row(23)


def changes(seen, now):
    if now not in seen[-1:]:
        seen.append(now)


def opening_faces(t, timeout=20.0):
    """The faces the upper box shows, sampled from the start until White's
    opening die is announced."""
    faces = []
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        t.pump(0.005)
        if "White rolls a" in t.row(18) or "starts with" in t.row(18) + t.row(19) or run_over(t):
            return faces
        if "╔" in t.row(1) and "".join(die_face(t)).strip():
            changes(faces, die_face(t))
    raise AssertionError("no opening roll; screen:\n%s" % t.text())


def first_move_boards(t, timeout=20.0):
    """The boards shown while the computer's first move is announced and the
    other side has not yet begun its turn."""
    boards = []
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        t.pump(0.005)
        if run_over(t):
            return boards
        white, black = t.row(18), t.row(19)
        mover, other = (white, black) if "starts with" in white else (black, white)
        if " and moves " not in mover:
            continue
        if not OPENING_DIE.match(other):
            return boards  # the other side's turn has begun
        changes(boards, board(t))
    raise AssertionError("the first move did not end; screen:\n%s" % t.text())


def final_screen_and_summary(t, keys_during_the_run=""):
    """Waits for the question after the batch, typing keys during the first
    20 seconds (the paced game lasts about a minute, so no key can be on its
    way when the question comes); then answers n. Returns the screen under
    the question and the summary."""
    start = time.monotonic()
    end = start + 180
    while "Another game? " not in t.row(23):
        assert time.monotonic() < end, t.text()
        if keys_during_the_run and time.monotonic() < start + 20:
            t.send(keys_during_the_run)
        t.pump(0.5)
    t.settle(1.0)
    final = t.text()
    assert "Another game? " in t.row(23), "a key typed during the games answered the question:\n" + t.text()
    t.send("n")
    assert t.wait_exit(timeout=10) == ("exit", 0)
    summary = re.search(r"Played \d+ game\(s\), white wins \d+, black wins \d+", t.text())
    assert summary, t.text()
    assert t.modes_now() == t.modes_before
    return final, summary.group(0)


def test_paced_run_shows_each_step_and_plays_the_same_games(binary):
    with vt.Term(binary, ["-G", COUNT]) as t:
        plain_faces, plain_boards = opening_faces(t), first_move_boards(t)
        plain_final, plain_summary = final_screen_and_summary(t)
    with vt.Term(binary, ["-W", "-G", COUNT]) as t:
        faces, boards = opening_faces(t), first_move_boards(t)
        final, summary = final_screen_and_summary(t, keys_during_the_run="y")

    assert len(faces) >= 5, "the opening die flickers through its faces: %r" % faces
    assert len(boards) >= 2, "the checkers of the first move arrive one at a time"
    assert len(plain_faces) <= 1 and len(plain_boards) <= 1, (plain_faces, plain_boards)
    assert (final, summary) == (plain_final, plain_summary), "the same games:\n%s\n%s" % (plain_final, final)


def test_paced_human_game_shows_the_flicker(binary):
    with vt.Term(binary, ["-W"]) as t:
        t.wait_for("Press any Key: ")
        t.send("x")
        t.wait_for("Will you be playing white, or black? ")
        t.send("b")
        assert len(opening_faces(t)) >= 5


def test_paced_run_idles_and_ends_on_ctrl_c(binary):
    with vt.Term(binary, ["-W", "-G", "5"]) as t:
        t.wait_for("╔")
        start = vt.cpu_ticks(t.job)
        t.pump(2.0)
        used = vt.cpu_ticks(t.job) - start
        assert used <= 50, "%d ticks in two seconds of paced play: the pauses must sleep" % used
        mark = len(t.raw)
        t.send("\x03")
        assert t.wait_exit() == ("signal", signal.SIGINT)
        assert RESTORE in t.raw[mark:]
        assert t.modes_now() == t.modes_before


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
