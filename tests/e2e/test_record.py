"""The match record of -o FILE, read back by GNU Backgammon: a self-play
run imported and exported again by gnubg and compared turn by turn, and the
file's safety (an existing file refused, a run killed between games, end of
input or an ending signal in the middle of a game, a write that fails
part-way)."""

import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "record"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gnubg  # noqa: E402
import matfile  # noqa: E402
import roundtrip  # noqa: E402
import vt  # noqa: E402


def run(binary, args, stdin=subprocess.DEVNULL, preexec=None, timeout=120):
    p = subprocess.run([binary] + args, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=timeout, preexec_fn=preexec)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def read(path):
    with open(path) as f:
        return f.read()


def whole_games_only(text):
    """Every game of the file has its Wins line; returns the games."""
    _, games = matfile.parse(text)
    for g in games:
        assert g.wins(), "game %d is not whole:\n%s" % (g.number, text[-600:])
    return games


def test_self_play_is_read_back_by_gnubg(binary):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "games.mat")
        status, out, err = run(binary, ["-G", "40", "-o", path])
        assert status == 0 and err == "", (status, err)
        _, plain, _ = run(binary, ["-G", "40"])
        assert out == plain, "recording changed the games: %r %r" % (out, plain)
        c = roundtrip.check_with_gnubg(path, out)
        assert c.games == 40, c.games
        # The same run writes the same file, but for the date.
        again = os.path.join(work, "again.mat")
        run(binary, ["-G", "40", "-o", again])
        first, second = read(path).split("\n", 1), read(again).split("\n", 1)
        assert first[0].startswith("; [EventDate ") and first[1] == second[1]


def test_an_existing_file_is_refused(binary):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "old.mat")
        with open(path, "w") as f:
            f.write("someone's games\n")
        status, out, err = run(binary, ["-G", "3", "-o", path])
        assert status == 2 and out == "", (status, out)
        assert err == "velk: the record %s already exists; velk does not write over it or add to it\n" % path, err
        assert read(path) == "someone's games\n"
        status, out, _ = run(binary, ["-G", "3", "-o"])
        assert status == 2 and out.startswith("Usage: velk "), (status, out)


def test_a_run_killed_between_games_keeps_whole_games(binary):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "killed.mat")
        p = subprocess.Popen([binary, "-G", "30000", "-o", path], stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and (not os.path.exists(path) or os.path.getsize(path) < 200000):
            time.sleep(0.05)
        p.kill()
        p.wait()
        games = whole_games_only(read(path))
        assert len(games) > 10, len(games)
        c = roundtrip.check_with_gnubg(path)
        assert c.games == len(games)


def test_end_of_input_writes_the_unfinished_game(binary):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "unfinished.mat")
        # No input at all: the run ends before any turn, and leaves no file.
        status, out, _ = run(binary, ["-o", path])
        assert status == 0 and "Played 0 game(s)" in out, (status, out)
        assert not os.path.exists(path)
        # Keys for the start and the colour question, then nothing: the game
        # ends at the first prompt of the human (Black).
        p = subprocess.run([binary, "-o", path], input=b"\nb", stdout=subprocess.PIPE, timeout=30)
        assert p.returncode == 0
        if not os.path.exists(path):
            return  # Black opened: no turn was recorded, and the empty file went
        header, games = matfile.parse(read(path))
        assert "; Black is the human player, White is velk" in header, header
        assert len(games) == 1 and games[0].wins() is None and games[0].records, read(path)
        c = roundtrip.check_with_gnubg(path)
        assert c.games == 1


def unfinished_game_last(path, name, between_games_allowed=False):
    """The file holds whole games and then the unfinished one, which gnubg
    imports; returns the number of games. In self-play the signal may also
    come between two games, before the next one has a turn to record: then
    every game in the file is whole."""
    assert os.path.exists(path), name + ": no record"
    _, games = matfile.parse(read(path))
    assert games, name
    unfinished = games[-1].wins() is None
    assert unfinished or between_games_allowed, name + ":\n" + read(path)[-600:]
    assert not unfinished or games[-1].records, name + ":\n" + read(path)[-600:]
    assert all(g.wins() for g in games[:-1]), name
    c = roundtrip.check_with_gnubg(path)
    assert c.games == len(games), name
    return len(games)


def test_an_ending_signal_writes_the_unfinished_game(binary):
    with tempfile.TemporaryDirectory() as work:
        # At the human's prompt in a terminal: Ctrl-C typed, and a hang-up.
        for name, end, sig in (("Ctrl-C", lambda t: t.send("\x03"), signal.SIGINT),
                               ("SIGHUP", lambda t: t.kill(signal.SIGHUP), signal.SIGHUP)):
            path = os.path.join(work, "%s.mat" % name)
            with vt.Term(binary, ["-R", "-o", path]) as t:
                vt.reach_roll_prompt(t)
                end(t)
                assert t.wait_exit() == ("signal", sig), name
            assert unfinished_game_last(path, name) == 1, name

        # During self-play in a terminal, a game or more after the start.
        path = os.path.join(work, "self-play.mat")
        with vt.Term(binary, ["-G", "32767", "-o", path]) as t:
            t.wait_for("╔")
            while not os.path.exists(path) or os.path.getsize(path) < 5000:
                t.drain()
                time.sleep(0.02)
            t.send("\x03")
            assert t.wait_exit(timeout=10) == ("signal", signal.SIGINT)
        assert unfinished_game_last(path, "Ctrl-C during self-play", between_games_allowed=True) > 1

        # Without a terminal: the human's answers from a pipe that stays open.
        path = os.path.join(work, "piped.mat")
        p = subprocess.Popen([binary, "-o", path], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        p.stdin.write(b"\nb")
        p.stdin.flush()
        time.sleep(0.5)  # the game waits for the human's first line
        p.send_signal(signal.SIGTERM)
        assert p.wait(timeout=10) == -signal.SIGTERM
        p.stdin.close()
        if os.path.exists(path):  # no file when Black opened: no turn was recorded
            assert unfinished_game_last(path, "SIGTERM without a terminal") == 1


# The keys of a run of three games against the computer with typed dice
# (velk -R, the human Black), read from a file so that the opening rolls
# come out the same every time. tests/record/scripted_run.py found them.
SCRIPTED_RUN = [
    "\n", "b",                                  # any key; the human plays Black
    # Game 1: White shuts Black out and wins a gammon on a cube Black took.
    "\n2 1\n1/2 1/1\n",                        # White opened 21; Black rolls 21
    "5 5\n", "\n6 6\n",                        # White hits; Black dances
    "y", "4 4\n", "\n6 6\n",                   # White doubles, Black takes; a hit
    "6 6\n", "\n6 6\n", "1 1\n",               # White closes its board:
    "6 6\n", "5 5\n",                           # Black is shut out, twice
    "\n6 6\nb/6 b/6 6/6 6/6\n",                 # Black enters from the bar
    "6 6\n", "\n6 6\n12/6 12/6 12/6 12/6\n",   # White bears off, Black runs home
    "6 6\n", "\n6 6\n12/6 12/6 12/6 17/6\n",
    "6 6\n", "\n6 6\n17/6 17/6 18/6 18/6\n",
    "6 6\n", "\n6 6\n18/6 18/6 18/6 18/6\n",
    "6 6\n",                                    # White's last checkers off: a gammon
    "y",                                        # another game
    # Game 2: Black declines White's double.
    "1/4 1/1\n", "6 6\n", "\n2 1\n2/2 4/1\n", "n",
    "y",
    # Game 3: Black quits.
    "1/6 7/5\n", "2 1\n", "q\n", "y",
    "n",                                        # no more games
]


def test_a_scripted_run_against_the_computer_is_read_back_by_gnubg(binary):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "games.mat")
        keys = os.path.join(work, "keys")
        with open(keys, "w") as f:
            f.write("".join(SCRIPTED_RUN))
        with open(keys) as f:
            status, out, err = run(binary, ["-R", "-o", path], stdin=f)
        assert status == 0 and err == "", (status, err)
        assert out.endswith("Played 3 game(s), white wins 6, black wins 0\n"), out
        c = roundtrip.check_with_gnubg(path, out)
        assert c.games == 3 and not c.house_wins, (c.games, c.house_wins)

        header, games = matfile.parse(read(path))
        assert "; Black is the human player, White is velk" in header, header
        first, second, third = games
        steps = [step for g in games for r in g.records if r[0] == "roll" for step in r[3]]
        assert any(step.endswith("*") for step in steps), "a hit"
        assert any(step.startswith("25/") for step in steps), "an entry from the bar"
        assert any(step.endswith("/0") for step in steps), "a checker borne off"
        assert ("double", "W", 2) in first.records and ("take", "B") in first.records
        assert any(r == ("roll", "B", "66", []) and matfile.shut_out(board, "B") for r, board in matfile.replay(first)), \
            "Black shut out"
        *_, (last, board) = matfile.replay(first)
        assert last == ("wins", "W", 4) and sum(black for _, black in board) == 15, "a gammon on a cube of 2"
        assert ("double", "W", 2) in second.records and ("drop", "B") in second.records
        assert second.wins() == ("W", 1)
        assert third.wins() == ("W", 1) and not any(r[0] in ("double", "drop") for r in third.records), "a quit"


def test_a_game_quit_before_its_first_move_is_read_by_gnubg(binary):
    """The human wins the opening roll and quits at once: the game has no
    turn, and its record gives the opening roll with no move in the
    starter's column before the Wins line, so that gnubg counts the game as
    the summary does. The keys come from a file, so the opening rolls are
    the same every time: White opens the first two games, Black the third."""
    cases = [
        ("White opens and quits", "\nw" + "q\ny" + "n", "W", "Played 1 game(s), white wins 0, black wins 1"),
        ("Black opens the third game and quits", "\nb" + "q\nyy" * 2 + "q\ny" + "n", "B",
         "Played 3 game(s), white wins 3, black wins 0"),
    ]
    for name, keys, quitter, summary in cases:
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "quit.mat")
            with open(os.path.join(work, "keys"), "w+b") as f:
                f.write(keys.encode())
                f.seek(0)
                status, out, err = run(binary, ["-R", "-o", path], stdin=f)
            assert status == 0 and err == "" and out.endswith(summary + "\n"), (name, status, err, out)
            # gnubg's own export of such a game puts the roll in the wrong
            # column (and its import refuses that), so the count and the
            # score it imported are compared, not its export.
            assert roundtrip.gnubg_score(path) == roundtrip.summary_points(out), (name, read(path))
            _, games = matfile.parse(read(path))
            winner = "B" if quitter == "W" else "W"
            last = games[-1].records
            assert len(last) == 2 and last[0][:2] == ("roll", quitter) and last[0][3] == [] \
                and last[1] == ("wins", winner, 1), "%s: the keys no longer fit the game?\n%s" % (name, read(path))


OPENING_POINT = {"w": 8, "b": 17}  # six open points ahead at the start


def ids_shown(t):
    """The Position ID and Match ID that `id` shows under the board."""
    t.wait_until(lambda: re.search(r"Position ID: \S{14}  Match ID: \S{12}", t.text()), "the IDs")
    return re.search(r"Position ID: (\S{14})  Match ID: (\S{12})", t.text()).groups()


def test_ids_in_a_game_are_gnubgs(binary):
    """`id` at "Return to roll: " and at "Your move: " during a real game, for
    either side, in money play and in a match, shows the IDs gnubg shows for
    the same moment of the game read from the record: the position after the
    last move, then with the dice typed."""
    for colour, match in (("w", []), ("b", []), ("b", ["-m", "5"])):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "game.mat")
            with vt.Term(binary, ["-R", "-o", path] + match) as t:
                if vt.start_human_game(t, colour) == "Your move: ":
                    found = re.search(r"starts with a (\d), (\d)", t.text())
                    assert found, t.text()
                    t.send("%d/%s %d/%s\r" % (OPENING_POINT[colour], found.group(1), OPENING_POINT[colour],
                                              found.group(2)))
                    t.wait_for("die 1 and 2: ")
                    t.send("3 1\r")
                t.at_prompt("Return to roll: ", timeout=20)
                t.send("id\r")
                at_roll = ids_shown(t)
                t.at_prompt("Return to roll: ")
                t.send("\r")
                t.wait_for("die 1 and 2: ")
                t.send("2 1\r")
                t.at_prompt("Your move: ", timeout=20)
                t.send("id\r")
                t.wait_until(lambda: ids_shown(t) != at_roll, "the IDs with the dice")
                with_dice = ids_shown(t)
                t.at_prompt("Your move: ")
                t.send("\x04")  # the end of input: the game so far goes in the record
                assert t.wait_exit(timeout=10) == ("exit", 0)
            said = gnubg.run_script(["import mat %s" % path, "show board", "set dice 2 1", "show board"])
            before, marker, after = said.partition("The dice have been set to 2 and 1.")
            assert marker, said[-2000:]
            for shown, board in ((at_roll, before), (with_dice, after)):
                gnubg_ids = (re.findall(r"Position ID: (\S+)", board)[-1], re.findall(r"Match ID\s*: (\S+)", board)[-1])
                assert shown == gnubg_ids, (colour, shown, gnubg_ids)


def test_a_failed_write_keeps_whole_games_and_ends_the_run(binary):
    """A file size limit (ulimit -f), whether or not the caller ignored the
    SIGXFSZ that a write past it raises: the write fails, and the run ends
    with its summary and the message."""
    for name, sigxfsz in (("SIGXFSZ at its default action", signal.SIG_DFL),
                          ("SIGXFSZ ignored by the caller", signal.SIG_IGN)):
        def size_limit():
            signal.signal(signal.SIGXFSZ, sigxfsz)
            resource.setrlimit(resource.RLIMIT_FSIZE, (30000, 30000))

        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "limited.mat")
            status, out, err = run(binary, ["-G", "200", "-o", path], preexec=size_limit)
            assert status == 1, (name, status, out, err)
            assert err == "velk: cannot write the record %s: File too large\n" % path, (name, err)
            played = roundtrip.summary_points(out)[0]
            games = whole_games_only(read(path))
            assert 0 < len(games) < played < 200, (name, len(games), played)
            assert os.path.getsize(path) <= 30000, name
            roundtrip.check_with_gnubg(path)


def test_a_run_that_records_nothing_leaves_no_file(binary):
    """The file is made with the first turn recorded: a game that cannot
    start, and a run ended before its first turn, even by kill -9 or by a
    signal early in the start, leave none (and the name stays free for the
    next run)."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "g.mat")
        with vt.Term(binary, ["-o", path], term=None) as t:  # TERM unset
            assert t.wait_exit() == ("exit", 1)
            assert "TERM is not set" in t.text(), t.text()
        assert not os.path.exists(path), "the game could not start"
        for sig in (signal.SIGTERM, signal.SIGKILL):
            name = "%s at the key prompt" % signal.Signals(sig).name
            with vt.Term(binary, ["-o", path]) as t:
                t.wait_for("Press any Key: ")
                t.kill(sig)
                assert t.wait_exit() == ("signal", sig), name
            assert not os.path.exists(path), name
        # SIGTERM early in the start, as soon as a file shows (a start that
        # makes the file lets the signal find it before the handlers are in).
        for attempt in range(10):
            with vt.Term(binary, ["-o", path]) as t:
                end = time.monotonic() + 0.05
                while not os.path.exists(path) and time.monotonic() < end:
                    pass
                t.kill(signal.SIGTERM)
                assert t.wait_exit() == ("signal", signal.SIGTERM), attempt
            assert not os.path.exists(path), "SIGTERM early in the start, attempt %d" % attempt


def test_control_characters_in_the_record_name_are_shown_escaped(binary):
    hostile = "a\x1b]0;x\x07\x1b[2J"
    shown = "a\\x1b]0;x\\x07\\x1b[2J"
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, hostile), "w") as f:
            f.write("someone's games\n")
        cases = [
            (hostile, "velk: the record %s/%s already exists; velk does not write over it or add to it\n"),
            (hostile + "/x.mat", "velk: cannot create the record %s/%s/x.mat: Not a directory\n"),
        ]
        for name, message in cases:
            status, out, err = run(binary, ["-G", "1", "-o", os.path.join(work, name)])
            assert (status, out) == (2, ""), (name, status, out)
            assert err == message % (work, shown), err


if __name__ == "__main__":
    if gnubg.find_gnubg() is None:
        print("SKIPPED: GNU Backgammon (gnubg) is not installed; scripts/setup.sh installs it")
        sys.exit(gnubg.SKIP)
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
