"""Without a terminal: output that cannot be written, a question nobody can
see, and a standard input that is non-blocking."""

import fcntl
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt  # noqa: E402

SUMMARY_5 = "Played 5 game(s), white wins "


def run(binary, args, stdout, preexec=None, stdin=subprocess.DEVNULL, timeout=20):
    p = subprocess.run([binary] + args, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE, timeout=timeout,
                       preexec_fn=preexec)
    return p.returncode, p.stderr.decode("utf-8", "replace")


def test_output_that_cannot_be_written(binary):
    def closed_stdout():
        os.close(1)

    def broken_pipe_ignored():
        signal.signal(signal.SIGPIPE, signal.SIG_IGN)

    def no_file_size_left():  # as ulimit -f 0, with SIGXFSZ at its default action
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))

    read_end, write_end = os.pipe()
    os.close(read_end)
    with open("/dev/full", "wb") as full, tempfile.TemporaryFile() as limited:
        cases = [
            ("standard output full", full, None, 1, "velk: cannot write the summary: No space left on device\n"),
            ("standard output past the file size limit", limited, no_file_size_left, 1,
             "velk: cannot write the summary: File too large\n"),
            ("standard output closed", subprocess.DEVNULL, closed_stdout, 1,
             "velk: cannot write the summary: Bad file descriptor\n"),
            ("broken pipe, SIGPIPE ignored", write_end, broken_pipe_ignored, 1,
             "velk: cannot write the summary: Broken pipe\n"),
            # As any filter: the signal ends it, and the shell says nothing.
            ("broken pipe", write_end, None, -signal.SIGPIPE, ""),
        ]
        for name, stdout, preexec, status, message in cases:
            got = run(binary, ["-G", "5"], stdout, preexec)
            assert got == (status, message), (name, got)
    os.close(write_end)


def test_help_that_cannot_be_written(binary):
    def closed_stdout():
        os.close(1)

    with open("/dev/full", "wb") as full:
        for option in ("-h", "--help"):
            cases = [
                ("standard output full", full, None, "No space left on device"),
                ("standard output closed", subprocess.DEVNULL, closed_stdout, "Bad file descriptor"),
            ]
            for name, stdout, preexec, reason in cases:
                got = run(binary, [option], stdout, preexec)
                assert got == (1, "velk: cannot write the help: %s\n" % reason), (option, name, got)


def test_question_nobody_can_see_is_answered_no(binary):
    """`velk -G n > file` typed in a terminal: the keys come from the
    terminal, the screen goes to the file; the run ends after its batch."""
    master, slave = os.openpty()
    read_end, write_end = os.pipe()
    p = subprocess.Popen([binary, "-G", "5"], stdin=slave, stdout=write_end, stderr=subprocess.PIPE)
    os.close(write_end)
    try:
        status = p.wait(timeout=20)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
        raise AssertionError("velk waits for an answer nobody is asked for")
    finally:
        for fd in (master, slave):
            os.close(fd)
    out = os.read(read_end, 4096).decode()
    os.close(read_end)
    err = p.stderr.read()
    p.stderr.close()
    assert status == 0 and out.startswith(SUMMARY_5) and out.count("\n") == 1 and err == b"", (status, out, err)


def test_non_blocking_input_is_waited_for(binary):
    read_end, write_end = os.pipe()
    flags = fcntl.fcntl(read_end, fcntl.F_GETFL)
    fcntl.fcntl(read_end, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    p = subprocess.Popen([binary, "-G", "2"], stdin=read_end, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(read_end)
    try:
        time.sleep(0.5)
        assert p.poll() is None, "the run ended while its input had nothing in it yet"
        os.write(write_end, b"yn")
        os.close(write_end)
        out, err = p.communicate(timeout=20)
    finally:
        if p.poll() is None:
            p.kill()
            p.wait()
    assert p.returncode == 0 and out.decode().startswith("Played 4 game(s)"), (p.returncode, out, err)


if __name__ == "__main__":
    vt.main([(name, fn) for name, fn in sorted(globals().items()) if name.startswith("test_")])
