"""--resume FILE: a recorded session cut anywhere, continued, and written on
in the same file, which GNU Backgammon still reads as one session with every
earlier move unchanged; a game under way ended by a signal and continued
again; and the files that can not be continued, refused with one line and
the file left as it was."""

import os
import random
import re
import resource
import signal
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "record"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gnubg  # noqa: E402
import matfile  # noqa: E402
import roundtrip  # noqa: E402
import vt  # noqa: E402

# The start key, the colour (Black), then a quit at the first prompt of the
# person, confirmed; the end of input answers "Another game?" with no.
QUIT_AS_BLACK = b"xbq\ny"


def read(path):
    with open(path) as f:
        return f.read()


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def resume(binary, path, keys):
    p = subprocess.run([binary, "--resume", path], input=keys, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=60)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def self_play_record(binary, work, games, level="1"):
    path = os.path.join(work, "session.mat")
    subprocess.run([binary, "-L", level, "-G", str(games), "-o", path], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, check=True, timeout=60)
    text = read(path)
    os.unlink(path)
    return text


def cuts_of(text, rng, count):
    """Where to cut the record: after every game, and after `count` lines at random."""
    lines = text.splitlines(keepends=True)
    ends = [sum(len(x) for x in lines[:k + 1]) for k in range(len(lines))]
    after_games = [at for at, line in zip(ends, lines) if line.strip().startswith("Wins")]
    first_game = text.index(" Game 1")
    some_lines = rng.sample([at for at in ends if at > first_game], count)
    return sorted(set(after_games + some_lines))


def check_continued(cut, after, name, last_whole=True):
    """The continued file keeps everything before the cut's last line (whose
    unfinished turn may start again), its games numbered on and all whole
    but perhaps the last; returns them."""
    kept = cut[:cut.rstrip("\n").rfind("\n") + 1]
    assert after.startswith(kept), name + ":\n" + after[len(kept) - 300:len(kept) + 300]
    _, games = matfile.parse(after)
    assert all(g.wins() for g in games[:-1]), name + ":\n" + after[-600:]
    assert games[-1].wins() or not last_whole, name + ":\n" + after[-600:]
    numbers = [g.number for g in games]
    assert numbers == list(range(1, len(games) + 1)), (name, numbers)
    return games


def test_a_session_cut_anywhere_goes_on_in_the_same_file(binary):
    rng = random.Random(28)
    with tempfile.TemporaryDirectory() as work:
        for level in ("1", "2"):
            text = self_play_record(binary, work, 5, level)
            for at in cuts_of(text, rng, 6):
                name = "level %s, cut at byte %d" % (level, at)
                path = os.path.join(work, "cut.mat")
                cut = text[:at]
                write(path, cut)
                _, games_before = matfile.parse(cut)
                finished = games_before[-1].wins() is not None
                status, out, err = resume(binary, path, b"xby" + QUIT_AS_BLACK[2:] if finished else QUIT_AS_BLACK)
                assert status == 0 and err == "", (name, status, err)
                after = read(path)
                games = check_continued(cut, after, name)
                assert len(games) == len(games_before) + (1 if finished else 0), name
                # The summary counts the record's games and points with the run's.
                played, white, black = roundtrip.summary_points(out)
                assert played == len(games) and (white, black) == roundtrip.points(after), (name, out)
                last = games[-1].records
                if len(last) == 2 and last[0][0] == "roll" and last[0][3] == []:
                    # Quit at its opening roll: gnubg's own export of such a
                    # game puts the roll in the other column, so the count
                    # and the score it imported are compared, not its export.
                    assert roundtrip.gnubg_score(path) == (len(games), white, black), name
                else:
                    assert roundtrip.check_with_gnubg(path, out).games == len(games), name


def test_a_gnubg_session_goes_on(binary):
    """A money session that GNU Backgammon exported, cut after its second
    game and in the middle of its third, continued by velk: the earlier
    games stay as gnubg wrote them, the third keeps its moves (under velk's
    names for the players), and gnubg reads the file as one session, with
    the points of every game."""
    export = read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "record", "gnubg_money.mat"))
    game3 = export.index(" Game 3")
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "gnubg.mat")
        for name, cut, keys, games in (("after game 2", export[:game3], b"xby" + QUIT_AS_BLACK[2:], 3),
                                       ("in game 3", export[:export.index("\n  6)", game3) + 1], QUIT_AS_BLACK, 3)):
            write(path, cut)
            status, out, err = resume(binary, path, keys)
            assert status == 0 and err == "", (name, status, err)
            after = read(path)
            assert after.startswith(export[:game3]), name
            cut_games, after_games = matfile.parse(cut)[1], matfile.parse(after)[1]
            assert len(after_games) == games and all(g.wins() for g in after_games), name
            played = cut_games[-1].records if len(cut_games) == games else []
            assert after_games[-1].records[:len(played)] == played, name
            assert roundtrip.gnubg_score(path) == (games,) + roundtrip.points(after), name


def test_a_finished_session_asks_before_a_new_game(binary):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "done.mat")
        write(path, self_play_record(binary, work, 2))
        before = read(path)
        status, out, _ = resume(binary, path, b"xbn")
        assert status == 0 and "Played 2 game(s)" in out, (status, out)
        assert read(path) == before


def test_a_game_under_way_ended_by_a_signal_goes_on(binary):
    """Ctrl-C, a closed terminal and SIGTERM each end a resumed run in the
    middle of a game: the game under way is written, and the next run goes
    on from it. kill -9 writes nothing: the file stays as the run found it."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "session.mat")
        text = self_play_record(binary, work, 3)
        write(path, text[:text.index(" Game 3")] + text[text.index(" Game 3"):].split("\n  5)")[0] + "\n")
        for ending in ("ctrl-c", "hang-up", "term", "kill -9"):
            before = read(path)
            with vt.Term(binary, ["--resume", path]) as t:
                t.wait_for("Press any Key")
                t.send("x")
                t.wait_for("white, or black")
                t.send("b")
                vt.wait_for_any(t, ["Return to roll:", "Your move:", "Another game?"])
                # Black's last move of the record shows as a game in progress shows it.
                assert "Black rolls a 5 and a 1 and moves 19/1 12/5" in t.text(), t.text()
                if ending == "ctrl-c":
                    t.send("\x03")
                elif ending == "hang-up":
                    t.hang_up()
                elif ending == "term":
                    t.kill(signal.SIGTERM)
                else:
                    t.kill(signal.SIGKILL)
                t.wait_exit()
            check_continued(before, read(path), ending, last_whole=False)
            if ending == "kill -9":
                assert read(path) == before
        roundtrip.check_with_gnubg(path)


def self_play_match(binary, work, length):
    path = os.path.join(work, "match.mat")
    subprocess.run([binary, "-G", "1", "-m", str(length), "-o", path], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, check=True, timeout=60)
    text = read(path)
    os.unlink(path)
    return text


def black_to_play(t):
    """Waits until Black, the person, has a line prompt or a double to answer."""
    t.wait_until(lambda: any(t.waiting_at(p) for p in vt.LINE_PROMPTS) or "Do you accept?" in t.text(),
                 "Black's turn", timeout=60)


def give_up_games_until_the_match_ends(t):
    """Black quits each game (or passes the computer's double) and asks for
    the next, until the match is over; then declines another match."""
    while True:
        black_to_play(t)
        if "Do you accept?" in t.text():
            t.send("n")
        else:
            t.send("q\r")
            t.wait_for("Do you really want to quit? ")
            t.send("y")
        t.wait_until(lambda: "Another " in t.row(23), "the end of the game")
        if "Another match?" in t.row(23):
            t.send("n")
            assert t.wait_exit() == ("exit", 0)
            return
        t.send("y")
        t.wait_until(lambda: "Another " not in t.row(23), "the next game")


def finish_resumed_match(binary, path):
    """Resumes the match in `path` as Black and gives up every game until it
    ends; returns the side notes of its length and score as the resumed run
    first showed them, and the last screen."""
    with vt.Term(binary, ["--resume", path], rows=24) as t:
        t.wait_for("Press any Key")
        t.send("x")
        t.wait_for("white, or black")
        t.send("b")
        black_to_play(t)
        notes = [t.row(r)[60:].strip() for r in (2, 8)]
        give_up_games_until_the_match_ends(t)
        return notes, t.text()


def check_one_match(path, length, name):
    """The file is one finished match: every game whole, the last one ending
    it, and gnubg reads the games and the score the Wins lines add up to."""
    text = read(path)
    assert text.count(" point match") == 1, name
    _, games = matfile.parse(text)
    assert all(g.wins() for g in games), name + ":\n" + text[-600:]
    white, black = roundtrip.points(text)
    last = games[-1].wins()
    before = (white - last[1], black) if last[0] == "W" else (white, black - last[1])
    assert max(white, black) >= length > max(before), (name, white, black)
    assert roundtrip.gnubg_score(path) == (len(games), white, black), name
    # gnubg's own export misplaces the roll of a game quit at its opening
    # roll: such a file is checked by its count and score alone.
    if not any(len(g.records) == 2 and g.records[0][0] == "roll" and g.records[0][3] == [] for g in games):
        roundtrip.check_with_gnubg(path)
    return games


def test_a_match_cut_goes_on_to_its_end_in_the_same_file(binary):
    """A match to 5 that velk recorded, cut after its second game and in the
    middle of its third, is finished against the person: the side notes show
    the match and its score, the games go on in the same file, and gnubg
    reads it as one match."""
    with tempfile.TemporaryDirectory() as work:
        text = self_play_match(binary, work, 5)
        game3 = text.index(" Game 3")
        score = re.search(r"White : (\d+) +Black : (\d+)", text[game3:]).groups()
        for name, cut in (("after game 2", text[:game3]),
                          ("in game 3", text[:text.index("\n  3)", game3) + 1])):
            path = os.path.join(work, "cut.mat")
            write(path, cut)
            notes, screen = finish_resumed_match(binary, path)
            assert notes == ["Match to 5", "White %s  Black %s" % score], (name, screen)
            assert "Played 1 match(es)" in screen, (name, screen)
            check_continued(cut, read(path), name)
            check_one_match(path, 5, name)
            assert os.listdir(work) == ["cut.mat"], name


def test_a_gnubg_match_goes_on(binary):
    """GNU Backgammon's 5-point match cut after its second game: velk plays
    it out from that score, and gnubg reads one match."""
    export = read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "record", "gnubg_match5.mat"))
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "gnubg.mat")
        cut = export[:export.index(" Game 3")]
        write(path, cut)
        notes, screen = finish_resumed_match(binary, path)
        assert notes == ["Match to 5", "White 0  Black 3"], screen
        assert read(path).startswith(cut)
        check_one_match(path, 5, "gnubg's match")


def test_a_finished_match_asks_before_a_new_one_in_a_file_of_its_own(binary):
    """As `-o` does for a run of matches, a new match goes to FILE-2.mat:
    a match file holds one match (gnubg reads no more); a match file with
    no game yet is that match's file."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "done.mat")
        write(path, self_play_match(binary, work, 3))
        before = read(path)
        status, out, _ = resume(binary, path, b"xbn")
        assert status == 0 and out.startswith("Played 1 match(es)"), (status, out)
        assert read(path) == before and os.listdir(work) == ["done.mat"]
        status, out, _ = resume(binary, path, b"xby" + QUIT_AS_BLACK[2:])
        assert status == 0, (status, out)
        assert read(path) == before
        second = read(os.path.join(work, "done-2.mat"))
        _, games = matfile.parse(second)
        assert " 3 point match" in second and len(games) == 1 and games[0].wins() == ("W", 1), second
        # A match file with no game yet: its match starts in it.
        empty = os.path.join(work, "empty.mat")
        write(empty, before[:before.index(" Game 1")])
        status, out, _ = resume(binary, empty, QUIT_AS_BLACK)
        _, games = matfile.parse(read(empty))
        assert status == 0 and len(games) == 1 and not os.path.exists(os.path.join(work, "empty-2.mat")), out


def test_a_match_over_three_runs(binary):
    """A match to 5 against the person, ended by Ctrl-C, then resumed and
    ended by a closed terminal, then resumed and played to its end: one
    match in one file, which gnubg reads whole."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "three.mat")
        for run, args in (("ctrl-c", ["-m", "5", "-o", path]), ("hang-up", ["--resume", path]),
                          ("to the end", ["--resume", path])):
            with vt.Term(binary, args, rows=24) as t:
                vt.start_human_game(t, "b")
                if run == "to the end":
                    give_up_games_until_the_match_ends(t)
                    continue
                # A game given up, then the next one ended at Black's move.
                t.send("q\ry")
                t.wait_until(lambda: "Another game?" in t.row(23), "the end of the game")
                t.send("y")
                vt.reach_move_prompt(t, timeout=60)
                if run == "ctrl-c":
                    t.send("\x03")
                else:
                    t.hang_up()
                t.wait_exit()
        games = check_one_match(path, 5, "three runs")
        assert len(games) >= 5, len(games)
        assert os.listdir(work) == ["three.mat"]


def test_a_failed_write_leaves_the_file_as_it_was(binary):
    """A file size limit (ulimit -f) at the file's size: the unfinished game,
    written whole at its end, does not fit; the file keeps what it held,
    and the run ends with the message and status 1."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "limited.mat")
        text = self_play_record(binary, work, 2)
        write(path, text[:text.index("\n  4)", text.index(" Game 2")) + 1])
        before = read(path)

        def size_limit():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (len(before), len(before)))

        p = subprocess.run([binary, "--resume", path], input=QUIT_AS_BLACK, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=60, preexec_fn=size_limit)
        err = p.stderr.decode()
        assert p.returncode == 1 and err == "velk: cannot write the record %s: File too large\n" % path, err
        assert read(path) == before


def test_files_that_can_not_go_on_are_refused_and_left_alone(binary):
    with tempfile.TemporaryDirectory() as work:
        head = " 0 point match\n\n Game 1\n White : 0                      Black : 0\n"
        cases = [
            ("missing.mat", None, "velk: cannot read the record {path}: No such file or directory"),
            ("notes.txt", "shopping list\n", "velk: {path}: not a match file (no \"N point match\" line"),
            ("bad_move.mat", head + "  1) 31: 8/5 6/4\n",
             "velk: {path}, line 5: White's move 8/5 6/4 does not play 31 by velk's rules"),
            ("beaver.mat", head + "  1) 31: 8/5 6/5                 Doubles => 2\n  2)  Beavers => 4\n",
             "velk: {path}, line 6: a beaver or a raccoon"),
            ("crawford.mat", head.replace(" 0 point", " 3 point").replace("White : 0 ", "White : 2 ") +
             "  1) 31: 8/5 6/5                 Doubles => 2\n",
             "velk: {path}, line 5: a double in the Crawford game"),
        ]
        for name, content, message in cases:
            path = os.path.join(work, name)
            if content is not None:
                write(path, content)
            status, out, err = resume(binary, path, QUIT_AS_BLACK)
            assert status == 2 and out == "", (name, status, out)
            assert err.startswith(message.format(path=path)) and err.count("\n") == 1, (name, err)
            assert (read(path) if content is not None else None) == content, name
        # A folder, and a device that would never end.
        for path, reason in ((work, "Is a directory"), ("/dev/zero", "not a regular file")):
            status, out, err = resume(binary, path, QUIT_AS_BLACK)
            assert status == 2 and err == "velk: cannot read the record %s: %s\n" % (path, reason), err
        # A file it may not read, and one it may read but not write.
        path = os.path.join(work, "locked.mat")
        write(path, self_play_record(binary, work, 1))
        for mode, what in ((0, "read"), (stat.S_IRUSR, "write")):
            os.chmod(path, mode)
            if os.geteuid() == 0:
                break  # root reads and writes anything
            status, out, err = resume(binary, path, QUIT_AS_BLACK)
            assert status == 2 and err == "velk: cannot %s the record %s: Permission denied\n" % (what, path), err


if __name__ == "__main__":
    if gnubg.find_gnubg() is None:
        print("SKIPPED: GNU Backgammon (gnubg) is not installed; scripts/setup.sh installs it")
        sys.exit(gnubg.SKIP)
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
