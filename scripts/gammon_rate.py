#!/usr/bin/python3
"""The gammon rate of the games in a match file that velk wrote (-o FILE):
of the games played out (not ended by a passed double), the share won with
a gammon or a backgammon. A game's points are its "Wins N points" over the
cube it ended at. The match equity table of level 2 is computed from this
rate, measured on

    velk -L 2 -G 2000 -o games.mat </dev/null
    scripts/gammon_rate.py games.mat

usage: scripts/gammon_rate.py FILE.mat
"""

import re
import sys


def games_of(path):
    """Each game's points per cube, and whether a pass ended it."""
    games = []
    cube, passed = 1, False
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if re.match(r"\s*Game \d+", line):
                cube, passed = 1, False
            doubles = re.findall(r"Doubles => (\d+)", line)
            if doubles:
                cube = int(doubles[-1])
            if "Drops" in line:
                passed = True
            won = re.search(r"Wins (\d+) point", line)
            if won:
                # A pass ends the game at the cube's value before the double.
                games.append((int(won.group(1)) // (cube // 2 if passed else cube), passed))
    return games


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    games = games_of(sys.argv[1])
    played_out = [points for points, passed in games if not passed]
    gammons = sum(1 for points in played_out if points >= 2)
    print(f"{len(games)} games, {len(played_out)} played out, {gammons} of them gammons or backgammons: "
          f"gammon rate {gammons / max(1, len(played_out)):.3f}")


if __name__ == "__main__":
    main()
