#!/usr/bin/python3
"""The CPU time (user + system) of one command against another, run in turn
on one core: each round runs both commands N times each, alternating which
goes first, and sums each one's CPU time as the kernel counts it for the
child (wait4). Prints each round's sums and their ratio (first / second),
then the median ratio. Standard input is /dev/null, output is dropped.

usage: scripts/cpu_ratio.py [--cpu C] [--rounds R] [--runs N] 'COMMAND 1' 'COMMAND 2'
"""

import argparse
import os
import shlex
import statistics


def cpu_seconds(argv):
    """Runs argv to its end and answers the CPU time the kernel charged it."""
    devnull = os.open(os.devnull, os.O_RDWR)
    try:
        actions = [(os.POSIX_SPAWN_DUP2, devnull, 0), (os.POSIX_SPAWN_DUP2, devnull, 1)]
        pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=actions)
    finally:
        os.close(devnull)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("%s ended with status %d" % (shlex.join(argv), os.waitstatus_to_exitcode(status)))
    return usage.ru_utime + usage.ru_stime


def one_round(first, second, runs):
    """The two commands' CPU time over runs runs each, taken in turn."""
    totals = [0.0, 0.0]
    for i in range(runs):
        order = (0, 1) if i % 2 == 0 else (1, 0)
        for which in order:
            totals[which] += cpu_seconds((first, second)[which])
    return totals


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cpu", type=int, default=7, help="the core every run is pinned to (7)")
    parser.add_argument("--rounds", type=int, default=5, help="rounds (5)")
    parser.add_argument("--runs", type=int, default=200, help="runs of each command per round (200)")
    parser.add_argument("first")
    parser.add_argument("second")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.cpu})  # the children inherit the core
    first, second = shlex.split(args.first), shlex.split(args.second)

    ratios = []
    for r in range(args.rounds):
        a, b = one_round(first, second, args.runs)
        ratios.append(a / b)
        print("round %d: %.4f s / %.4f s = %.3f" % (r + 1, a, b, a / b), flush=True)
    print("median ratio %.3f over %d rounds of %d runs each on core %d: (%s) / (%s)"
          % (statistics.median(ratios), args.rounds, args.runs, args.cpu, args.first, args.second))


if __name__ == "__main__":
    main()
