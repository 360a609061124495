#!/usr/bin/python3
"""Times `velk -G n` in a pseudo-terminal read by a terminal emulator (pyte)
against the same run headless (velk -G n < /dev/null).

usage: scripts/terminal_bench.py <path to velk> [games, 100 by default]
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import vt  # noqa: E402


def main():
    binary = os.path.abspath(sys.argv[1])
    games = sys.argv[2] if len(sys.argv) > 2 else "100"

    start = time.monotonic()
    subprocess.run([binary, "-G", games], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)
    headless = time.monotonic() - start

    with vt.Term(binary, ["-G", games]) as t:
        start = time.monotonic()
        vt.wait_for_any(t, ["Another game? "], timeout=600)
        terminal = time.monotonic() - start
        t.send("n")
        t.wait_exit()

    print("velk -G %s: headless %.3f s, in a terminal %.3f s, ratio %.2f" % (games, headless, terminal,
                                                                           terminal / headless))


if __name__ == "__main__":
    main()
