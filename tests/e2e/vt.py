"""Runs velk in a pseudo-terminal and reads its screen through pyte.

The program is started the way a shell starts a foreground job: a small
session leader owns the terminal and the program runs in its own process
group, which is the terminal's foreground group. So Ctrl-C and Ctrl-Z typed
on the terminal reach it as they would from a shell, and a stop really stops
it. The leader passes the program's end on as its own (same exit status,
same signal).
"""

import codecs
import fcntl
import os
import re
import resource
import select
import signal
import struct
import sys
import termios
import time

import pyte

DEFAULT_TIMEOUT = 5.0


class Screen(pyte.Screen):
    """pyte's screen plus the few sequences ncurses uses that pyte lacks."""

    def __init__(self, columns, lines):
        super().__init__(columns, lines)
        self.last_char = " "

    def draw(self, data):
        if data:
            self.last_char = data[-1]
        super().draw(data)

    def repeat_last(self, count=1, *args, **kwargs):  # REP, CSI n b
        super().draw(self.last_char * max(1, count))

    def scroll_up(self, count=1, *args, **kwargs):  # SU, CSI n S
        top, bottom = (self.margins.top, self.margins.bottom) if self.margins else (0, self.lines - 1)
        for _ in range(max(1, count)):
            for y in range(top, bottom):
                self.buffer[y] = self.buffer[y + 1]
            self.buffer.pop(bottom, None)
        self.dirty.update(range(self.lines))

    def ignore(self, *args, **kwargs):
        pass


class Stream(pyte.Stream):
    csi = dict(pyte.Stream.csi, b="repeat_last", S="scroll_up", t="ignore")
    events = pyte.Stream.events | {"repeat_last", "scroll_up", "ignore"}


def _set_size(fd, rows, cols):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))


def _leader(slave, master, binary, args, env, pid_pipe):
    """The child: session leader on the terminal, runs the program as a job."""
    try:
        os.close(master)
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        if slave > 2:
            os.close(slave)
        job = os.fork()
        if job == 0:
            os.setpgid(0, 0)
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # crash tests leave no core files
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            os.tcsetpgrp(0, os.getpid())
            for sig in (signal.SIGTTOU, signal.SIGPIPE, signal.SIGINT, signal.SIGXFSZ):
                signal.signal(sig, signal.SIG_DFL)
            os.execve(binary, [binary] + list(args), env)
        try:
            os.setpgid(job, job)
        except OSError:
            pass
        os.write(pid_pipe, str(job).encode())
        os.close(pid_pipe)
        for sig in (signal.SIGINT, signal.SIGQUIT, signal.SIGTSTP, signal.SIGHUP, signal.SIGTTOU):
            signal.signal(sig, signal.SIG_IGN)
        while True:
            _, status = os.waitpid(job, os.WUNTRACED)
            if os.WIFSTOPPED(status):
                continue
            if os.WIFSIGNALED(status):
                sig = os.WTERMSIG(status)
                if sig != signal.SIGKILL:  # whose action cannot be set
                    signal.signal(sig, signal.SIG_DFL)
                os.kill(os.getpid(), sig)
                time.sleep(1)
                os._exit(128 + sig)
            os._exit(os.WEXITSTATUS(status))
    except BaseException:
        os._exit(99)


class Term:
    """The program in a pseudo-terminal of rows x cols, read through an
    emulator of that size. pty_size=(rows, cols) gives the terminal another
    size than the emulator's: one that reports no size (0, 0), or one too
    large to emulate."""

    def __init__(self, binary, args=(), rows=25, cols=80, term="xterm-256color", lang="C.UTF-8",
                 extra_env=None, pty_size=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("NO_COLOR", "LANG")}
        env.pop("TERM", None)
        if term is not None:  # None: TERM unset
            env["TERM"] = term
        env["LANG"] = lang
        env.update(extra_env or {})
        self.env = env
        self.master, self.slave = os.openpty()
        _set_size(self.slave, *(pty_size or (rows, cols)))
        self.modes_before = termios.tcgetattr(self.slave)
        read_end, write_end = os.pipe()
        pid = os.fork()
        if pid == 0:
            os.close(read_end)
            _leader(self.slave, self.master, binary, args, env, write_end)
        os.close(write_end)
        self.pid = pid
        self.job = int(os.read(read_end, 32).decode() or "0")
        os.close(read_end)
        self.screen = Screen(cols, rows)
        self.stream = Stream(self.screen)
        # Outside UTF-8 the line-drawing set is chosen with ESC ( 0, which
        # pyte honours only when it is not decoding UTF-8.
        self.stream.use_utf8 = "UTF-8" in lang.upper().replace("UTF8", "UTF-8")
        self.decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self.raw = bytearray()
        self.status = None

    # --- Output -------------------------------------------------------------
    def _read(self, wait):
        """What the program wrote within `wait` seconds, or None."""
        ready, _, _ = select.select([self.master], [], [], wait)
        if not ready:
            return None
        try:
            return os.read(self.master, 65536) or None
        except OSError:
            return None

    def pump(self, wait=0.05):
        """Reads whatever the program wrote within `wait` seconds."""
        end = time.monotonic() + wait
        while True:
            data = self._read(max(0.0, end - time.monotonic()))
            if data is None:
                return
            self.raw += data
            self.stream.feed(self.decoder.decode(data))

    def drain(self):
        """Reads what the program wrote so far without emulating it, keeping
        only the last 64 KB (for runs that write more than an emulator reads)."""
        while True:
            data = self._read(0)
            if data is None:
                break
            self.raw += data
        del self.raw[:-65536]

    def text(self):
        return "\n".join(self.screen.display)

    def row(self, r):
        return self.screen.display[r]

    def wait_for(self, text, timeout=DEFAULT_TIMEOUT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump(0.05)
            if text in self.text():
                return True
        raise AssertionError("timed out waiting for %r; screen:\n%s" % (text, self.text()))

    def wait_until(self, ready, what, timeout=DEFAULT_TIMEOUT):
        """Reads until ready() holds; after `timeout` seconds fails, naming
        `what` and showing the screen."""
        end = time.monotonic() + timeout
        while not ready():
            if time.monotonic() >= end:
                raise AssertionError("timed out waiting for %s; screen:\n%s" % (what, self.text()))
            self.pump(0.05)

    def waiting_at(self, prompt):
        """Whether `prompt` is on row 20 with the cursor where typing begins
        (on the prompt's last blank): the program waits for a line."""
        return self.row(20).startswith(prompt) and self.cursor() == (20, len(prompt.rstrip()))

    def at_prompt(self, prompt, timeout=DEFAULT_TIMEOUT):
        """Waits until the program waits for a line at `prompt`."""
        self.wait_until(lambda: self.waiting_at(prompt), "the prompt %r" % prompt, timeout)

    def settle(self, quiet=0.3, timeout=DEFAULT_TIMEOUT):
        """Reads until the program has been quiet for `quiet` seconds."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            before = len(self.raw)
            self.pump(quiet)
            if len(self.raw) == before:
                return

    def cell(self, r, c):
        return self.screen.buffer[r][c]

    def cursor(self):
        return (self.screen.cursor.y, self.screen.cursor.x)

    # --- Input --------------------------------------------------------------
    def send(self, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        os.write(self.master, data)

    def resize(self, rows, cols, emulate=True):
        """A new size; the kernel sends SIGWINCH to the job. Without
        `emulate` the emulator keeps its size (for sizes too large for it)."""
        _set_size(self.master, rows, cols)
        if emulate:
            self.screen.resize(rows, cols)

    def kill(self, sig):
        os.kill(self.job, sig)

    def kill_if_running(self, sig):
        try:
            os.kill(self.job, sig)
        except ProcessLookupError:
            pass

    def job_state(self):
        try:
            with open("/proc/%d/stat" % self.job) as f:
                return f.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return None

    def wait_state(self, state, timeout=DEFAULT_TIMEOUT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump(0.02)
            if self.job_state() == state:
                return True
        raise AssertionError("the program did not reach state %r (now %r)" % (state, self.job_state()))

    # --- End ----------------------------------------------------------------
    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the end; returns ('exit', code) or ('signal', number)."""
        end = time.monotonic() + timeout
        while self.status is None and time.monotonic() < end:
            self.pump(0.05)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = status
        if self.status is None:
            raise AssertionError("the program did not end; screen:\n%s" % self.text())
        self.pump(0.1)
        if os.WIFSIGNALED(self.status):
            return ("signal", os.WTERMSIG(self.status))
        return ("exit", os.WEXITSTATUS(self.status))

    def hang_up(self):
        """Closes the terminal's master side, as when a terminal window is closed."""
        os.close(self.master)
        self.master = os.open("/dev/null", os.O_RDONLY)

    def modes_now(self):
        return termios.tcgetattr(self.slave)

    def close(self):
        if self.status is None:
            for pid in (self.job, self.pid):
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass
            try:
                os.waitpid(self.pid, 0)
            except OSError:
                pass
            self.status = -1
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


def run_plain(binary, args, timeout=DEFAULT_TIMEOUT, env=None):
    """Runs the program with pipes (no terminal); returns (status, stdout, stderr)."""
    import subprocess
    p = subprocess.run([binary] + list(args), input=b"", capture_output=True, timeout=timeout, env=env)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


LINE_PROMPTS = ("Return to roll: ", "Your move: ")


def wait_for_any(t, texts, timeout=DEFAULT_TIMEOUT):
    """Waits until one of the texts shows; returns it."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        t.pump(0.05)
        screen = t.text()
        for text in texts:
            if text in screen:
                return text
    raise AssertionError("timed out waiting for one of %r; screen:\n%s" % (texts, t.text()))


def start_human_game(t, colour="B"):
    """From the banner to the first line prompt of the game, playing `colour`;
    returns the prompt shown."""
    t.wait_for("Press any Key: ")
    t.send("x")
    t.wait_for("Will you be playing white, or black? ")
    t.send(colour)
    prompt = wait_for_any(t, LINE_PROMPTS)
    t.at_prompt(prompt)
    return prompt


def quit_as_black(t, word="q"):
    """Quits a game played as Black with `word` at a line prompt, declines
    another game, and checks that velk ends well with White's one win."""
    t.send(word + "\r")
    t.wait_for("Do you really want to quit? ")
    t.send("y")
    t.wait_for("White wins. Another game? ")
    t.send("n")
    assert t.wait_exit() == ("exit", 0)
    assert "Played 1 game(s), white wins 1, black wins 0" in t.text()


def reach_move_prompt(t, timeout=20.0):
    """Rolls at "Return to roll: " until "Your move: " waits on row 20
    (needs the real game: the computer's moves and the move search)."""
    end = time.monotonic() + timeout
    while True:
        t.wait_until(lambda: any(t.waiting_at(p) for p in LINE_PROMPTS), "a line prompt", end - time.monotonic())
        if t.waiting_at("Your move: "):
            return
        t.send("\r")
        t.wait_until(lambda: not t.waiting_at("Return to roll: "), "the roll", end - time.monotonic())


def reach_roll_prompt(t):
    """A human game as Black with typed dice (-R) up to "Return to roll: ":
    when Black opens, its opening roll is played from point 17 (whose six
    points ahead are open at the start) and the computer's roll is 3 1."""
    if start_human_game(t, "b") == "Your move: ":
        found = re.search(r"Black starts with a (\d), (\d)", t.row(19))
        assert found, t.text()
        t.send("17/%s 17/%s\r" % found.groups())
        t.wait_for("die 1 and 2: ")
        t.send("3 1\r")
        wait_for_any(t, ["Return to roll: "], timeout=20)
        t.settle()
    assert t.row(20).rstrip() == "Return to roll:", t.text()


def cpu_ticks(pid):
    """User plus system time of a process, in clock ticks."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def main(tests):
    """Runs test functions given as (name, function(binary)); exits 1 on a failure."""
    if len(sys.argv) < 2:
        print("usage: %s <path to velk>" % sys.argv[0])
        sys.exit(2)
    binary = os.path.abspath(sys.argv[1])
    only = sys.argv[2:]
    failed = 0
    for name, fn in tests:
        if only and name not in only:
            continue
        start = time.monotonic()
        try:
            fn(binary)
            print("ok   %s (%.1fs)" % (name, time.monotonic() - start))
        except Exception as e:  # report every test, then fail at the end
            failed += 1
            print("FAIL %s: %s" % (name, e))
    sys.exit(1 if failed else 0)
