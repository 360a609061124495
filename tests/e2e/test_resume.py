"""--resume FILE: a recorded session cut anywhere, continued, and written on
in the same file, which GNU Backgammon still reads as one session with every
earlier move unchanged; a game under way ended by a signal and continued
again; and the files that can not be continued, refused with one line and
the file left as it was."""

import os
import random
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
            ("match.mat", head.replace(" 0 point", " 5 point"),
             "velk: {path} holds a 5 point match; velk goes on only with money sessions"),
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
