#!/usr/bin/env python3
"""GNU Backgammon's rating of velk's computer levels.

Records self-play of each level with `velk -L n -G games -o file` (money
games with the cube), has GNU Backgammon analyse every match file at 0-ply
(Jacoby off, no beavers: velk's rules) and prints, per level, the error
rates per move in mEMG for checker play, cube decisions and overall, with
gnubg's ratings. Both sides of a self-play run are the same level, so the
figures of a level are over both columns of gnubg's statistics.

    scripts/gnubg_rating.py [--games N] [--levels 2 1] [--build DIR] [--match N]
    scripts/gnubg_rating.py --mat 2=level2.mat --mat 1=level1.mat

--match N records N-point matches instead (`velk -L n -G games -m N -o
file`: --games counts matches, one file each) and sums gnubg's statistics
over the files, the errors then in match winning chances (MWC).
--mat analyses match files made elsewhere (for example by velk_netgames)
instead of recording them.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "record"))
import gnubg  # noqa: E402  (finding gnubg and running a script of its commands)

# gnubg's scale: the upper bound of each rating in mEMG per move.
RATINGS = [(2.0, "Supernatural"), (5.0, "World class"), (8.0, "Expert"), (12.0, "Advanced"),
           (18.0, "Intermediate"), (26.0, "Casual player"), (35.0, "Beginner"), (float("inf"), "Awful!")]


def rating(rate):
    return next(name for bound, name in RATINGS if rate <= bound)


def build_velk(build):
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["ninja", "-C", build, "velk"], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "velk")


def record(velk, level, games, path, match=0):
    """Records the run; returns its files (one a match with --match)."""
    with open(os.devnull) as nothing:
        subprocess.run([velk, "-L", str(level), "-G", str(games), "-o", path] + (["-m", str(match)] if match else []),
                       stdin=nothing, stdout=subprocess.DEVNULL, check=True)
    if not match:
        return [path]
    stem, extension = os.path.splitext(path)
    return [path] + [f"{stem}-{k}{extension}" for k in range(2, games + 1)]


def columns(line):
    """The two values of a statistics line: what follows the label, split on runs of spaces."""
    return re.split(r"\s{2,}", line.strip())[1:]


def first_number(text):
    return float(re.match(r"\s*([-+]?[0-9.]+)", text).group(1))


def analyse(mat):
    out = gnubg.run_script(["set analysis chequerplay evaluation plies 0",
                            "set analysis cubedecision evaluation plies 0",
                            f"import mat {mat}", "analyse match", "show statistics match"], timeout=None)
    stats = {"unforced": None, "close": None, "errors": [], "ratings": {}}
    for line in out.splitlines():
        label = line.strip()
        if label.startswith("Unforced moves"):
            stats["unforced"] = [first_number(v) for v in columns(line)]
        elif label.startswith("Close or actual cube decisions"):
            stats["close"] = [first_number(v) for v in columns(line)]
        elif label.startswith("Error total EMG"):
            stats["errors"].append([-first_number(v) for v in columns(line.replace("EMG (Points)", "EMG"))])
        elif label.startswith(("Chequerplay rating", "Cube decision rating", "Overall rating")):
            stats["ratings"][label.split("  ")[0]] = columns(line)
    if stats["unforced"] is None or len(stats["errors"]) < 3:
        sys.exit(f"gnubg_rating: no statistics from gnubg for {mat}:\n{out[-2000:]}")
    return stats


def merged(all_stats):
    """The statistics of several files added up (gnubg's ratings only for one)."""
    if len(all_stats) == 1:
        return all_stats[0]
    return {
        "unforced": [sum(s["unforced"][k] for s in all_stats) for k in range(2)],
        "close": [sum(s["close"][k] for s in all_stats) for k in range(2)],
        "errors": [[sum(s["errors"][e][k] for s in all_stats) for k in range(2)] for e in range(3)],
        "ratings": {},
    }


def report(level, stats, games_note):
    unforced = sum(stats["unforced"])
    close = sum(stats["close"])
    chequer, cube, _ = (sum(e) for e in stats["errors"][:3])
    rates = {
        "checker play": 1000.0 * chequer / unforced,
        "cube": 1000.0 * cube / close if close else 0.0,
        "overall": 1000.0 * (chequer + cube) / (unforced + close),
    }
    print(f"level {level}: {games_note}, {unforced:.0f} unforced moves, {close:.0f} close or actual cube decisions")
    for name, rate in rates.items():
        print(f"  {name:<13} {rate:6.1f} mEMG per move ({rating(rate)})")
    for name, values in stats["ratings"].items():
        print(f"  gnubg's {name.lower()}: " + " / ".join(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--games", type=int, default=300)
    parser.add_argument("--levels", type=int, nargs="+", default=[2, 1])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--match", type=int, default=0, metavar="N")
    parser.add_argument("--mat", action="append", default=[], metavar="LEVEL=FILE")
    args = parser.parse_args()
    if gnubg.find_gnubg() is None:
        sys.exit("gnubg_rating: GNU Backgammon (gnubg) is not installed")
    with tempfile.TemporaryDirectory() as workdir:
        if args.mat:
            files = [(level, [path]) for level, path in (m.split("=", 1) for m in args.mat)]
            note = "match file"
        else:
            velk = build_velk(args.build)
            files = []
            for level in args.levels:
                path = os.path.join(workdir, f"level{level}.mat")
                files.append((str(level), record(velk, level, args.games, path, args.match)))
            if args.match:
                note = f"{args.games} matches to {args.match} of self-play (velk -L n -G {args.games} -m {args.match} -o)"
            else:
                note = f"{args.games} games of self-play (velk -L n -G {args.games} -o)"
        for level, paths in files:
            report(level, merged([analyse(os.path.abspath(p)) for p in paths]), note)


if __name__ == "__main__":
    main()
