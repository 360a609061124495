"""Every signal that ends the program, at a prompt and during self-play: the
terminal is restored first and the program ends of that same signal, also
when the terminal takes no output. And a terminal that hangs up without any
SIGHUP."""

import fcntl
import os
import signal
import sys
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402

RESTORE = b"\x1b[?1049l"  # xterm: back from the alternate screen
CURSOR_SHOWN = b"\x1b[?25h"

ENDING_SIGNALS = [
    signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGILL, signal.SIGTRAP, signal.SIGABRT, signal.SIGBUS,
    signal.SIGFPE, signal.SIGUSR1, signal.SIGSEGV, signal.SIGUSR2, signal.SIGPIPE, signal.SIGALRM, signal.SIGTERM,
    signal.SIGSTKFLT, signal.SIGXCPU, signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO,
    signal.SIGPWR, signal.SIGSYS, signal.SIGRTMIN, signal.SIGRTMAX,
]


def assert_restored_after(t, mark, name):
    after = bytes(t.raw[mark:])
    assert RESTORE in after, name + ": alternate screen left"
    assert CURSOR_SHOWN in after, name + ": cursor shown"
    assert t.modes_now() == t.modes_before, name + ": terminal modes restored"


def to_colour_question(t):
    t.wait_for("Press any Key: ")
    t.send("x")
    t.wait_for("Will you be playing")
    t.settle(0.1)


def test_each_ending_signal_at_a_prompt(binary):
    for sig in ENDING_SIGNALS:
        name = "%s at the colour question" % signal.Signals(sig).name
        with vt.Term(binary) as t:
            to_colour_question(t)
            mark = len(t.raw)
            t.kill(sig)
            assert t.wait_exit() == ("signal", sig), name
            assert_restored_after(t, mark, name)


def test_sigxfsz_is_ignored(binary):
    """SIGXFSZ is ignored, so that a write past a file size limit fails and is
    reported (test_record, test_faults); one sent with kill is ignored too,
    at a prompt and during self-play."""
    with vt.Term(binary) as t:
        to_colour_question(t)
        t.kill(signal.SIGXFSZ)
        t.send("b")
        vt.wait_for_any(t, vt.LINE_PROMPTS)
        assert t.job_state() not in (None, "Z"), "ended at the colour question"
    with vt.Term(binary, ["-G", "32767"]) as t:
        t.wait_for("╔")
        t.kill(signal.SIGXFSZ)
        t.pump(0.3)
        assert t.job_state() not in (None, "Z"), "ended during self-play"
        t.kill(signal.SIGTERM)
        assert t.wait_exit() == ("signal", signal.SIGTERM)


def test_each_ending_signal_during_self_play(binary):
    for sig in ENDING_SIGNALS:
        name = "%s during self-play" % signal.Signals(sig).name
        with vt.Term(binary, ["-G", "32767"]) as t:
            t.wait_for("╔")
            time.sleep(0.05)
            t.pump(0.02)
            t.kill(sig)
            mark_before_end = len(t.raw)
            assert t.wait_exit() == ("signal", sig), name
            # The restore may have begun in the output already read.
            assert_restored_after(t, max(0, mark_before_end - 4096), name)
            assert t.raw.rfind(RESTORE) > t.raw.rfind(b"\x1b[?1049h"), name


def test_cpu_time_limit_during_self_play(binary):
    """ulimit -S -t 1; velk -G 32767: SIGXCPU after a second of processor time."""
    with vt.Term("/bin/sh", ["-c", 'ulimit -S -t 1; exec "$0" -G 32767', binary]) as t:
        t.wait_for("╔")
        assert t.wait_exit(timeout=20) == ("signal", signal.SIGXCPU)
        assert_restored_after(t, 0, "SIGXCPU from the limit")


def test_hang_up_without_sighup_during_self_play(binary):
    """The terminal closes under a job whose session leader ignores SIGHUP
    (so no SIGHUP comes): the run ends at once instead of playing on into a
    dead terminal."""
    with vt.Term(binary, ["-G", "32767"]) as t:
        t.wait_for("╔")
        t.hang_up()
        start = time.monotonic()
        kind, value = t.wait_exit(timeout=10)
        assert (kind, value) == ("signal", signal.SIGHUP), (kind, value)
        assert time.monotonic() - start < 5



def wait_exit_without_reading(t, timeout):
    """Waits for the end without reading what the program writes (as a
    frozen terminal); returns ('exit', code) or ('signal', number)."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pid, status = os.waitpid(t.pid, os.WNOHANG)
        if pid == t.pid:
            t.status = status
            return ("signal", os.WTERMSIG(status)) if os.WIFSIGNALED(status) else ("exit", os.WEXITSTATUS(status))
        time.sleep(0.01)
    raise AssertionError("the program did not end within %.1f s" % timeout)


def blocked_in_a_write(t):
    """Whether the program has slept for a while without being read: its
    output has filled what the terminal holds."""
    for _ in range(20):
        if t.job_state() != "S":
            return False
        time.sleep(0.02)
    return True


def output_flows(t):
    """Whether a write to the terminal goes through at once (output not
    stopped) and reaches its other side."""
    flags = fcntl.fcntl(t.slave, fcntl.F_GETFL)
    fcntl.fcntl(t.slave, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    try:
        os.write(t.slave, b"flowing")
    except BlockingIOError:
        return False
    finally:
        fcntl.fcntl(t.slave, fcntl.F_SETFL, flags)
    t.wait_until(lambda: b"flowing" in t.raw, "the write after the end")
    return True


def test_ctrl_s_then_a_signal_restores_the_terminal(binary):
    """Ctrl-S typed on the terminal stops its output; SIGTERM then still
    brings the screen back, and leaves the terminal as it was before velk
    started, its output flowing and Ctrl-S still stopping it (IXON)."""
    for where, args in [("at the colour question", []), ("during self-play", ["-G", "32767"])]:
        name = "Ctrl-S, then SIGTERM " + where
        with vt.Term(binary, args) as t:
            if args:
                t.wait_for("╔")
            else:
                to_colour_question(t)
            assert t.modes_now()[0] & termios.IXON, name + ": Ctrl-S would not stop the output"
            t.send(b"\x13")
            t.settle(0.2)  # what was written before the stop
            mark = len(t.raw)
            t.kill(signal.SIGTERM)
            assert t.wait_exit() == ("signal", signal.SIGTERM), name
            after = bytes(t.raw[mark:])
            assert RESTORE in after, name + ": alternate screen left"
            assert after.rfind(RESTORE) > after.rfind(b"\x1b[?1049h"), name + ": alternate screen left"
            assert t.modes_now() == t.modes_before, name + ": terminal modes restored"
            assert output_flows(t), name + ": output still stopped"


STALLED_ENDINGS = [signal.SIGTERM, signal.SIGHUP, signal.SIGINT]


def test_ending_signals_end_it_whatever_the_terminal_does(binary):
    """Output stopped (by tcflow) at an idle prompt, and a terminal that stopped
    reading during self-play: an ending signal still ends the program within
    about a second, of that signal."""
    for sig in STALLED_ENDINGS:
        name = "%s at a prompt with output stopped" % signal.Signals(sig).name
        with vt.Term(binary) as t:
            to_colour_question(t)
            termios.tcflow(t.slave, termios.TCOOFF)
            start = time.monotonic()
            t.kill(sig)
            assert wait_exit_without_reading(t, 3) == ("signal", sig), name
            assert time.monotonic() - start < 1.5, name

        name = "%s during self-play into a terminal that stopped reading" % signal.Signals(sig).name
        with vt.Term(binary, ["-G", "32767"]) as t:
            t.wait_for("╔")
            end = time.monotonic() + 10
            while not blocked_in_a_write(t):
                assert time.monotonic() < end, name + ": never blocked"
            start = time.monotonic()
            t.kill(sig)
            assert wait_exit_without_reading(t, 3) == ("signal", sig), name
            assert time.monotonic() - start < 1.5, name


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
