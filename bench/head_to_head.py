#!/usr/bin/env python3
"""velk against GNU Backgammon, head to head: money games between velk's
engine mode and gnubg at a chosen ply, each pair of games played on the
same dice with the seats swapped; prints velk's points per game with its
standard error and 95 % interval, the games won and the gammons and
backgammons of each side.

    bench/head_to_head.py [--pairs N] [--seed S] [--ply P] [--cube]
                          [--level L] [--velk PATH] [--workers W] [--self]

The rules are velk's: no Jacoby rule, no beavers, the cube (with --cube)
limited to 64 by this referee. Every move velk answers is checked against
gnubg's list of the legal moves for the position and roll (by the positions
they reach); an illegal one, or an answer that can not be read, stops the
run with the position's IDs. --self seats gnubg in both seats: every pair
then scores exactly 0, the referee's own check. With --workers W, W gnubg
processes each play the pairs of their share; a pair's dice come from the
seed and the pair's number alone, so the figures do not depend on W or on
timing.

This file is both the command line (run by python3) and the worker that
gnubg runs (`gnubg -t -q -p head_to_head.py`, told what to do through the
environment).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

# gnubg runs its scripts without __file__: its worker is told where it lives.
HERE = os.path.dirname(os.path.abspath(__file__)) if "__file__" in globals() else ""
ROOT = os.path.dirname(HERE)
WORKER_ENV = "HEAD_TO_HEAD_WORKER"
GNUBG = "/usr/games/gnubg"
MAX_TURNS = 5000  # no game of backgammon lasts so long: a referee's fault

# gnubg's cube decisions (the codes cfevaluate gives) on which the side on
# roll doubles: double or redouble with a take or a pass, and the optional
# ones, where doubling costs nothing.
GNUBG_DOUBLES = {0, 1, 5, 7, 8, 16, 17, 18, 19, 20, 21}


class RefereeStop(Exception):
    """A run that can not go on: an illegal move, an answer that can not be
    read, a game that does not end."""


# ---------------------------------------------------------------- the worker


def worker_main():
    import gnubg  # only inside GNU Backgammon

    config = json.loads(os.environ[WORKER_ENV])
    sys.path.insert(0, config["here"])
    import head_to_head_rules as rules

    # The hint only lists the legal moves here: at 0-ply, the quickest.
    for command in ("set jacoby off", "set beavers 0", "set cube use on",
                    "set evaluation chequerplay evaluation plies 0",
                    "set evaluation chequerplay evaluation cubeful off", "set player 0 human", "set player 1 human", "new session"):
        gnubg.command(command)

    def ids(board, side, cube, owner, dice=(0, 0), turn=None, doubled=False):
        """The Position and Match IDs of a money game: the board seen from
        the side on roll (or from the doubler, with a double pending)."""
        cubeinfo = gnubg.cubeinfo(cube, owner, side, 0, (0, 0), 0, 0)
        posinfo = gnubg.posinfo(side if turn is None else turn, 0, 1 if doubled else 0, 1, tuple(dice))
        return gnubg.positionid(tuple(tuple(s) for s in board)), gnubg.matchid(cubeinfo, posinfo)

    def set_game(board, side, cube, owner, dice):
        position, match = ids(board, side, cube, owner, dice)
        gnubg.command("set matchid " + match)
        gnubg.command("set board " + position)
        return position, match

    def legal_results(board):
        """The boards every legal move of the set game's roll reaches."""
        moves = [h["move"] for h in gnubg.hint(10000)["hint"]]
        reached = {key(rules.apply_steps(board, gnubg.parsemove(m))) for m in moves}
        return reached or {key(board)}, moves

    def key(board):
        return tuple(board[0]), tuple(board[1])

    class GnubgSeat:
        def __init__(self, ply, cube_on):
            # Deterministic, no noise: the same position gets the same answer.
            self.moves = gnubg.evalcontext(1 if cube_on else 0, ply, 1, 1, 0.0)
            self.cube = gnubg.evalcontext(1, ply, 1, 1, 0.0)

        def move(self, board, side, cube, owner, dice):
            set_game(board, side, cube, owner, dice)  # findbestmove reads the dice from the game
            best = gnubg.findbestmove(tuple(tuple(s) for s in board),
                                      gnubg.cubeinfo(cube, owner, side, 0, (0, 0), 0, 0), self.moves)
            steps = [(best[i], best[i + 1]) for i in range(0, len(best), 2) if best[i] > 0]
            return rules.apply_steps(board, steps)

        def decision(self, board, side, cube, owner):
            cubeinfo = gnubg.cubeinfo(cube, owner, side, 0, (0, 0), 0, 0)
            return gnubg.cfevaluate(tuple(tuple(s) for s in board), cubeinfo, self.cube)

        def double(self, board, side, cube, owner):
            return self.decision(board, side, cube, owner)[4] in GNUBG_DOUBLES

        def take(self, board, doubler, cube, owner):
            # gnubg's decision for the doubler ends in its answer: take,
            # pass (or beaver, a take here).
            return not self.decision(board, doubler, cube, owner)[5].endswith("pass")

    class VelkSeat:
        def __init__(self, velk, level):
            self.process = subprocess.Popen([velk, "--engine", "-L", str(level)], stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, text=True, bufsize=1)

        def ask(self, request):
            self.process.stdin.write(request + "\n")
            self.process.stdin.flush()
            answer = self.process.stdout.readline().strip()
            if not answer or answer.startswith("error"):
                raise RefereeStop("velk answered %r to %r" % (answer, request))
            return answer

        def move(self, board, side, cube, owner, dice):
            position, match = set_game(board, side, cube, owner, dice)
            request = "move %s %s" % (position, match)
            answer = self.ask(request)
            legal, moves = legal_results(board)
            try:
                steps = () if answer == "none" else gnubg.parsemove(answer)
                if answer != "none" and not steps:
                    raise ValueError("no steps read")
                reached = rules.apply_steps(board, steps)
            except Exception as failure:  # gnubg's parser raises its own kinds
                raise RefereeStop("velk's move %r to %r can not be played: %s" % (answer, request, failure))
            if key(reached) not in legal:
                raise RefereeStop("velk's move %r to %r (dice %d%d) is illegal; gnubg's legal moves: %s"
                                  % (answer, request, dice[0], dice[1], ", ".join(moves) or "none"))
            return reached

        def close(self):
            try:
                self.process.stdin.close()  # the end of input ends the engine mode
            except OSError:
                pass  # it had ended already
            self.process.wait()

        def double(self, board, side, cube, owner):
            request = "double %s %s" % ids(board, side, cube, owner)
            answer = self.ask(request)
            if answer not in ("double", "too good") and not answer.startswith("no double"):
                raise RefereeStop("velk answered %r to %r" % (answer, request))
            return answer == "double"

        def take(self, board, doubler, cube, owner):
            request = "take %s %s" % ids(board, doubler, cube, owner, turn=1 - doubler, doubled=True)
            answer = self.ask(request)
            if answer not in ("take", "pass"):
                raise RefereeStop("velk answered %r to %r" % (answer, request))
            return answer == "take"

    def play_game(seats, names, rng, cube_on):
        """One money game between seats 0 and 1 on the dice of rng; the
        winner's name, the points, the kind of win and whether the loser passed."""
        side, dice = rules.opening_roll(rng)
        board = [list(rules.START), list(rules.START)]
        cube, owner = 1, -1
        for turn in range(MAX_TURNS):
            if turn > 0:
                if rules.may_double(cube_on, cube, owner, side) and seats[side].double(board, side, cube, owner):
                    if not seats[1 - side].take(board, side, cube, owner):
                        return {"winner": names[side], "points": cube, "kind": rules.SINGLE, "passed": True}
                    cube, owner = 2 * cube, 1 - side
                dice = rules.roll(rng)
            board = seats[side].move(board, side, cube, owner, dice)
            if rules.borne_off(board[1]):
                kind = rules.win_kind(board)
                return {"winner": names[side], "points": cube * kind, "kind": kind, "passed": False}
            board, side = rules.swapped(board), 1 - side
        raise RefereeStop("a game went past %d turns" % MAX_TURNS)

    gnubg_seat = GnubgSeat(config["ply"], config["cube"])
    test_seat = GnubgSeat(config["ply"], config["cube"]) if config["self"] else VelkSeat(config["velk"],
                                                                                         config["level"])
    with open(config["results"], "w") as out:
        try:
            for pair in config["pairs"]:
                games = []
                for test_at in (0, 1):
                    seats = [gnubg_seat, gnubg_seat]
                    seats[test_at] = test_seat
                    names = ["peer", "peer"]
                    names[test_at] = "test"
                    games.append(play_game(seats, names, rules.pair_dice(config["seed"], pair), config["cube"]))
                out.write(json.dumps({"pair": pair, "games": games}) + "\n")
                out.flush()
        except RefereeStop as stop:
            out.write(json.dumps({"pair": pair, "stop": str(stop)}) + "\n")
    if not config["self"]:
        test_seat.close()


# ------------------------------------------------------------ the command line


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pairs", type=int, default=10, help="pairs of games (two games each; default 10)")
    parser.add_argument("--seed", type=int, default=1, help="the dice's seed (default 1)")
    parser.add_argument("--ply", type=int, default=0, choices=range(0, 5), help="gnubg's ply (default 0)")
    parser.add_argument("--cube", action="store_true", help="play with the cube (default: without)")
    parser.add_argument("--level", type=int, default=2, choices=(1, 2, 3), help="velk's level (default 2)")
    parser.add_argument("--velk", default=os.path.join(ROOT, "build", "velk"), help="velk's binary (default build/velk)")
    parser.add_argument("--workers", type=int, default=1, help="gnubg processes playing shares of the pairs (default 1)")
    parser.add_argument("--self", action="store_true", help="gnubg in both seats: the referee's check, exactly 0")
    parser.add_argument("--gnubg", default=GNUBG, help="GNU Backgammon's binary (default %s)" % GNUBG)
    args = parser.parse_args(argv)
    if args.pairs < 1 or args.workers < 1:
        parser.error("--pairs and --workers must be at least 1")
    if not args.self and not os.access(args.velk, os.X_OK):
        parser.error("no velk binary at %s (build it, or give --velk)" % args.velk)
    if not os.access(args.gnubg, os.X_OK):
        parser.error("no GNU Backgammon at %s (scripts/setup.sh installs it, or give --gnubg)" % args.gnubg)
    return args


def start_worker(args, share, results, home):
    config = {"here": HERE, "pairs": share, "seed": args.seed, "ply": args.ply, "cube": args.cube,
              "level": args.level, "velk": os.path.abspath(args.velk), "self": args.self, "results": results}
    # A home of its own: no settings of the user's, nothing left behind.
    env = dict(os.environ, HOME=home, **{WORKER_ENV: json.dumps(config)})
    log = open(results + ".log", "w")
    return subprocess.Popen([args.gnubg, "-t", "-q", "-p", os.path.abspath(__file__)], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=log, env=env)


def read_results(paths):
    records = []
    for path in paths:
        if os.path.exists(path):
            with open(path) as f:
                records += [json.loads(line) for line in f if line.endswith("\n")]
    return records


def run(args):
    """Plays the pairs in the workers; the finished pairs in order."""
    with tempfile.TemporaryDirectory() as work:
        shares = [list(range(w, args.pairs, args.workers)) for w in range(min(args.workers, args.pairs))]
        paths = [os.path.join(work, "worker%d.jsonl" % w) for w in range(len(shares))]
        # A home for each worker: gnubg makes its settings' folder at start,
        # and workers sharing a home race to make it.
        homes = [os.path.join(work, "home%d" % w) for w in range(len(shares))]
        for home in homes:
            os.mkdir(home)
        workers = [start_worker(args, share, path, home) for share, path, home in zip(shares, paths, homes)]
        reported = 0
        while any(w.poll() is None for w in workers):
            time.sleep(0.5)
            records = read_results(paths)
            if any("stop" in r for r in records):
                for w in workers:
                    w.terminate()
                break
            if len(records) >= reported + max(1, args.pairs // 20):
                reported = len(records)
                print("%d of %d pairs played" % (reported, args.pairs), file=sys.stderr, flush=True)
        for w in workers:
            w.wait()
        records = read_results(paths)
        stops = [r for r in records if "stop" in r]
        if stops:
            raise RefereeStop("pair %d: %s" % (stops[0]["pair"], stops[0]["stop"]))
        if len(records) != args.pairs:
            logs = "".join(open(p + ".log").read() for p in paths if os.path.exists(p + ".log"))
            raise RefereeStop("%d of %d pairs were played; gnubg said:\n%s" % (len(records), args.pairs, logs))
        return sorted(records, key=lambda r: r["pair"])


def report(args, records, seconds):
    sys.path.insert(0, HERE)
    import head_to_head_rules as rules

    tally = rules.Tally()
    for record in records:
        tally.add_pair(record["games"])
    peer = "gnubg %d-ply" % args.ply
    test = peer + " (the other seat)" if args.self else "velk -L %d" % args.level
    low, high = tally.interval()
    lines = [
        "%s against %s, money games, %s: %d pairs (%d games), seed %d"
        % (test, peer, "cube limited to 64" if args.cube else "no cube", len(records), tally.games, args.seed),
        "%s points per game: %+.3f ± %.3f (standard error over the pairs); 95 %% interval %+.3f to %+.3f"
        % (test, tally.mean(), tally.standard_error(), low, high),
    ]
    for name, side in ((test, "test"), (peer, "peer")):
        kinds = tally.kinds[side]
        lines.append("%s: won %d (%.1f %%), gammons %d, backgammons %d%s"
                     % (name, tally.wins[side], 100.0 * tally.wins[side] / tally.games, kinds[rules.GAMMON],
                        kinds[rules.BACKGAMMON], ", doubles passed by the other %d" % tally.passes[side]
                        if args.cube else ""))
    lines.append("%.0f seconds with %d worker(s)" % (seconds, args.workers))
    print("\n".join(lines))


def main(argv):
    args = parse_args(argv)
    start = time.monotonic()
    try:
        records = run(args)
    except RefereeStop as stop:
        print("head_to_head: stopped: %s" % stop, file=sys.stderr)
        return 1
    report(args, records, time.monotonic() - start)
    return 0


if WORKER_ENV in os.environ:
    worker_main()
elif __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
