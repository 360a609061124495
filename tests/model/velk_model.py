#!/usr/bin/python3
"""Independent executable model of velk's computer-against-computer run.

    velk_model.py n [--trace]

Plays n games the way `velk -G n` does, move for move, and prints the same
summary line.  Nothing is drawn, but every random number the program draws
(including the die-face orientations of the dice animation) is drawn here too,
since they advance the generator.  --trace writes every turn to stderr.

Board: three lists of 26 counters, W (white), B (black), H (hits), indexed 0..25;
0 is Black's bar, 25 White's bar.  Black moves up, White down.  White's search and
evaluation run on the mirrored board (point i <-> 25 - i, colours exchanged), which
the program's twins are meant to be exact mirror images of.
"""

import sys

WHITE, BLACK = 0, 1
NAME = ("White", "Black")

HIT_CHANCES = (0, 11, 12, 13, 14, 15, 16, 6, 7, 5, 3, 2)

int16_warnings = []


def to_int16(v, what):
    if -32768 <= v <= 32767:
        return v
    int16_warnings.append((what, v))
    return ((v + 32768) & 0xFFFF) - 32768


# ---------------------------------------------------------------- generator

class Rng:
    def __init__(self):
        self.state = 1

    def seed(self, s):
        self.state = s & 0xFFFF

    def draw(self):
        self.state = (self.state * 1103515245 + 12345) & 0xFFFFFFFF
        return (self.state >> 18) & 0x3FFF

    def mod(self, k):
        return self.draw() % k

    def die(self):
        return self.draw() % 6 + 1


RNG = Rng()


def draw_die(box, value):
    # the orientation of the face is drawn on every call
    RNG.mod(2)


# ---------------------------------------------------------------- board

def new_board():
    return [0] * 26, [0] * 26, [0] * 26


def set_up_position(W, B):
    for i in range(26):
        W[i] = 0
        B[i] = 0
    W[6], W[8], W[13], W[24] = 5, 3, 5, 2
    B[1], B[12], B[17], B[19] = 2, 5, 3, 5


def mirror(W, B, H):
    """Board seen from the other side: point i holds what 25 - i held, colours exchanged."""
    return B[::-1], W[::-1], H[::-1]


# ---------------------------------------------------------------- legality (Black view)

def black_may_bear_off(W, B, p, d):
    for i in range(0, 19):
        if B[i]:
            return 0
    if p + d == 25:
        return 1
    for i in range(p - 1, 18, -1):
        if B[i]:
            return 0
    return 1


def black_legal(W, B, p, d):
    if B[p] == 0:
        return 0
    q = p + d
    if q > 24:
        return black_may_bear_off(W, B, p, d)
    return 0 if W[q] >= 2 else 1


def black_step(W, B, H, p, d):
    """Apply; returns 1 when the step hit."""
    B[p] -= 1
    q = p + d
    if q <= 24:
        B[q] += 1
        if W[q] == 1:
            W[q] = 0
            H[q] += 1
            return 1
    return 0


def black_unstep(W, B, H, p, d, hit):
    B[p] += 1
    q = p + d
    if q <= 24:
        B[q] -= 1
        if hit:
            W[q] += 1
            H[q] -= 1


def bar_rule_ok(starts, k):
    for i in range(k - 1, -1, -1):
        if starts[i] != 0 and starts[i] != 25:
            return 0
    return 1


# ---------------------------------------------------------------- evaluation (Black view)

def eval_black(W, B, H):
    score = 0
    # far-hit bonus
    if not any(W[11:26]) and any(H[1:11]):
        score = 30000
    # exposed blot in the last eight points
    j = 0
    for i in range(24, 16, -1):
        if B[i] == 1:
            j = i
            break
    if j:
        if (any(H[1:25]) or any(W[j + 1:26])) and not any(B[1:17]):
            score = -30000
    # race test
    r = 25
    for i in range(1, 25):
        if B[i]:
            r = i
            break
    race = True
    for i in range(r, 25):
        if W[i] or H[i]:
            race = False
            break
    if race:
        for i in range(1, 19):
            score -= (25 - i) * B[i]
        for i in range(19, 25):
            score -= B[i]
        return to_int16(score, "race score")
    for i in range(24, 0, -1):
        q = (24 - i) // 6 + 1
        b = B[i]
        if b == 1:
            d = i - 7
            top = min(25, i + 11)
            for m in range(i + 1, top + 1):
                w = W[m]
                if w:
                    h = HIT_CHANCES[m - i]
                    if w == 1:
                        d += h
                    elif w == 2:
                        d += h // 2
                    else:
                        d += 2 * h
            score -= (4 - q) * d
        elif b >= 2:
            score += (i - 7) + 5 * (4 - q)
        if H[i]:
            score += 15 * q
            for m in range(24, 16, -1):
                if B[m] >= 2:
                    score += 5
                elif B[m] == 1:
                    score -= 3
    return to_int16(score, "contact score")


def eval_white(W, B, H):
    mW, mB, mH = mirror(W, B, H)
    return eval_black(mW, mB, mH)


# ---------------------------------------------------------------- move search (Black view)

def search_view(W, B, die1, die2, mode, count):
    """Search on a board seen as Black.  mode 0 -> count; mode 1 -> list of (start, die), and
    a flag that no candidate beat -32768."""
    sW, sB, sH = W[:], B[:], [0] * 26
    bar = B[0]
    double = die1 == die2
    maxlen = 4 if double else 2
    starts = [0, 0, 0, 0]
    hits = [0, 0, 0, 0]
    if mode == 0:
        found = [0]

        def walk0(level, slots):
            d = slots[level]
            for p in range(0, 25):
                if sB[p] == 0 or not black_legal(sW, sB, p, d):
                    continue
                hits[level] = black_step(sW, sB, sH, p, d)
                starts[level] = p
                L = level + 1
                stop = False
                if bar_rule_ok(starts, min(bar, L)):
                    if L > found[0]:
                        found[0] = L
                    if L == maxlen:
                        stop = True
                if not stop and L < maxlen:
                    stop = walk0(L, slots)
                black_unstep(sW, sB, sH, p, d, hits[level])
                if stop:
                    return True
            return False

        if double:
            walk0(0, [die1] * 4)
        else:
            if not walk0(0, [die1, die2, die1, die2]):
                walk0(0, [die2, die1, die1, die2])
        return found[0]

    best = [-32768, None, None]  # score, move, first candidate
    n = [0]

    def walk1(level, slots):
        d = slots[level]
        for p in range(0, 25):
            if sB[p] == 0 or not black_legal(sW, sB, p, d):
                continue
            hits[level] = black_step(sW, sB, sH, p, d)
            starts[level] = p
            L = level + 1
            if L == count:
                if bar_rule_ok(starts, min(bar, L)):
                    score = eval_black(sW, sB, sH)
                    n[0] += 1
                    mv = [(starts[i], slots[i]) for i in range(L)]
                    if best[2] is None:
                        best[2] = mv
                    if score > best[0]:
                        best[0] = score
                        best[1] = mv
            elif L < count:
                walk1(L, slots)
            black_unstep(sW, sB, sH, p, d, hits[level])

    if double:
        walk1(0, [die1] * 4)
    else:
        walk1(0, [die1, die2, die1, die2])
        walk1(0, [die2, die1, die1, die2])
    if best[1] is None:
        return best[2], True, n[0]
    return best[1], False, n[0]


def search(colour, W, B, die1, die2, mode, count=0):
    if colour == BLACK:
        vW, vB = W, B
    else:
        vW, vB, _ = mirror(W, B, [0] * 26)
    res = search_view(vW, vB, die1, die2, mode, count)
    if mode == 0:
        return res
    mv, none_beat, n = res
    if mv is None:
        return "software bug?", none_beat, n
    if colour == WHITE:
        mv = [(25 - p, d) for p, d in mv]
    return " ".join("%d/%d" % (p, d) for p, d in mv), none_beat, n


# ---------------------------------------------------------------- opening book

BOOK = [
    (6, 5, "24/6/5", "1/6/5"),
    (6, 4, "24/6/4", "1/6/4"),
    (6, 3, "24/6 13/3", "1/6 12/3"),
    (6, 2, "24/6 13/2", "1/6 12/2"),
    (6, 1, "13/6 8/1", "12/6 17/1"),
    (5, 4, "13/5 13/4", "12/5 12/4"),
    (5, 3, "6/3 8/5", "19/3 17/5"),
    (5, 2, "13/5 13/2", "12/5 12/2"),
    (5, 1, "24/1 13/5", "1/1 12/5"),
    (4, 3, "13/4 13/3", "12/4 12/3"),
    (4, 2, "6/2 8/4", "19/2 17/4"),
    (4, 1, "13/4 24/1", "12/4 1/1"),
    (3, 2, "13/3 13/2", "12/3 12/2"),
    (3, 1, "6/1 8/3", "19/1 17/3"),
    (2, 1, "13/2 24/1", "12/2 1/1"),
    (6, 6, "13/6 13/6 24/6 24/6", "12/6 12/6 1/6 1/6"),
    (5, 5, "13/5/5 13/5/5", "12/5/5 12/5/5"),
    (4, 4, "24/4 24/4 13/4 13/4", "1/4 1/4 12/4 12/4"),
    (3, 3, "6/3 6/3 8/3 8/3", "19/3 19/3 17/3 17/3"),
    (2, 2, "13/2 13/2 6/2 6/2", "12/2 12/2 19/2 19/2"),
    (1, 1, "6/1 6/1 8/1 8/1", "19/1 19/1 17/1 17/1"),
]


class Panic(Exception):
    pass


def first(die1, die2, colour):
    if die1 < die2:
        die1, die2 = die2, die1
    for hi, lo, wt, bt in BOOK:
        if hi == die1 and lo == die2:
            return wt if colour == WHITE else bt
    raise Panic("first: panic: die %d, %d who %d" % (die1, die2, colour))


# ---------------------------------------------------------------- move parser and applier

def parse_move(text, colour):
    """Returns (starts, dice) or None for a text the parser refuses."""
    starts, dice = [], []
    pending = ""
    i = 0
    bar = 0 if colour == BLACK else 25
    while len(starts) < 5:
        c = text[i] if i < len(text) else "\0"
        if c.isdigit() and c.isascii():
            pending += c
        else:
            c = c.lower()
            if c == "b":
                starts.append(bar)
                if i + 1 < len(text):
                    i += 1
            elif c == "\0":
                if i == 0:
                    return None
                dice.append(int(pending) if pending else 0)
                break
            elif c == " ":
                dice.append(int(pending) if pending else 0)
                pending = ""
            elif c == "/":
                num = int(pending) if pending else 0
                if len(dice) + 1 == len(starts):
                    dice.append(num)
                    starts.append(starts[-1] + num if colour == BLACK else starts[-1] - num)
                else:
                    starts.append(num)
                pending = ""
            else:
                return None
        i += 1
    return starts, dice


def do_move(W, B, colour, die1, die2, text, required):
    """Checks every step on a scratch copy, then applies.  Returns steps applied or 0."""
    parsed = parse_move(text, colour)
    if parsed is None:
        return 0
    starts, dice = parsed
    if len(starts) != len(dice) or len(starts) != required:
        return 0
    sW, sB = W[:], B[:]
    own, opp = (sB, sW) if colour == BLACK else (sW, sB)
    mybar = 0 if colour == BLACK else 25
    used = [0, 0]
    limit = 4 if die1 == die2 else 1
    for s, d in zip(starts, dice):
        if d != die1 and d != die2:
            return 0
        used[0 if d == die1 else 1] += 1
        if used[0] > limit or used[1] > limit:
            return 0
        if s < 0 or s > 25 or own[s] == 0:
            return 0
        if colour == BLACK:
            q = s + d
            if q > 24 and s != 0 and not black_may_bear_off(sW, sB, s, d):
                return 0
        else:
            q = s - d
            if q < 1 and s != 25 and not white_may_bear_off(sW, sB, s, d):
                return 0
        if 1 <= q <= 24 and opp[q] >= 2:
            return 0
        if s != mybar and own[mybar]:
            return 0
        own[s] -= 1
        if 1 <= q <= 24:
            own[q] += 1
            if opp[q]:
                opp[q] = 0
    # apply to the live board
    lown, lopp = (B, W) if colour == BLACK else (W, B)
    oppbar = 25 if colour == BLACK else 0
    for s, d in zip(starts, dice):
        q = s + d if colour == BLACK else s - d
        if 1 <= q <= 24 and lopp[q]:
            lopp[q] -= 1
            lopp[oppbar] += 1
        lown[s] -= 1
        if 1 <= q <= 24:
            lown[q] += 1
    return len(starts)


def white_may_bear_off(W, B, p, d):
    for i in range(25, 6, -1):
        if W[i]:
            return 0
    if p - d == 0:
        return 1
    for i in range(p + 1, 7):
        if W[i]:
            return 0
    return 1


# ---------------------------------------------------------------- cube

def pip_counts(W, B, colour):
    bp = sum((25 - i) * B[i] for i in range(0, 25))
    wp = sum(i * W[i] for i in range(1, 26))
    if colour == BLACK:
        return bp, wp, wp - bp, bp
    return bp, wp, bp - wp, wp


def percent(lead, own):
    v = abs(lead * 100) // own
    return v if lead >= 0 else -v


def want_double(W, B, colour, cube_owner, cube_value):
    if cube_value >= 64:
        return ""
    if cube_owner != colour and cube_owner != 2:
        return ""
    _, _, lead, own = pip_counts(W, B, colour)
    p = percent(lead, own)
    if (cube_value == 1 and p >= 8) or p >= 10:
        return "double"
    return ""


def take_double(W, B, colour):
    _, _, lead, own = pip_counts(W, B, colour)
    return "N" if percent(lead, own) <= -15 else "Y"


# ---------------------------------------------------------------- one game

def can_enter(W, B, colour):
    if colour == BLACK:
        if B[0] == 0:
            return 1
        return 1 if any(W[i] < 2 for i in range(1, 7)) else 0
    if W[25] == 0:
        return 1
    return 1 if any(B[i] < 2 for i in range(24, 18, -1)) else 0


def play(W, B, game_no, trace):
    """Returns (winner, cube_value)."""
    cube_value, cube_owner = 1, 2
    set_up_position(W, B)

    def log(msg):
        if trace:
            print("game %d: %s" % (game_no, msg), file=sys.stderr)

    while True:
        die1 = die2 = 0
        for _ in range(26):
            die1 = RNG.die()
            draw_die(1, die1)
        for _ in range(26):
            die2 = RNG.die()
            draw_die(0, die2)
        if die1 != die2:
            break
    turn = WHITE if die1 > die2 else BLACK
    log("opening White %d Black %d, %s starts" % (die1, die2, NAME[turn]))
    first_turn = True
    turn_no = 0
    while True:
        turn_no += 1
        tag = "turn %d %s" % (turn_no, NAME[turn])
        if not can_enter(W, B, turn):
            log("%s can not play" % tag)
        else:
            go = True
            if not first_turn:
                cmd = want_double(W, B, turn, cube_owner, cube_value)
                if cmd == "double":
                    opp = 1 - turn
                    if cube_value == 64 or cube_owner == opp:
                        raise Panic("\aplay: panic: pre_command is %s\n" % cmd)
                    ans = take_double(W, B, opp)
                    if ans == "Y":
                        cube_value *= 2
                        cube_owner = opp
                        log("%s doubles, accepted, cube %d" % (tag, cube_value))
                    else:
                        log("%s doubles, declined" % tag)
                        return turn, cube_value
                k = RNG.mod(30) + 1
                for _ in range(k):
                    die1 = RNG.mod(6) + 1
                    draw_die(1, die1)
                    die2 = RNG.mod(6) + 1
                    draw_die(0, die2)
            count = search(turn, W, B, die1, die2, 0)
            if count == 0:
                log("%s rolls %d-%d and can not move" % (tag, die1, die2))
            else:
                extra = ""
                if first_turn:
                    text = first(die1, die2, turn)
                else:
                    text, none_beat, n = search(turn, W, B, die1, die2, 1, count)
                    if none_beat:
                        extra = " (no candidate beat -32768)"
                log("%s rolls %d-%d and moves %s%s" % (tag, die1, die2, text, extra))
                if do_move(W, B, turn, die1, die2, text, count) == 0:
                    raise Panic("\aplay: panic: computer move %s\n" % text)
        first_turn = False
        if sum(B[0:25]) == 0:
            return BLACK, cube_value
        if sum(W[1:26]) == 0:
            return WHITE, cube_value
        turn = 1 - turn


def score_win(W, B, winner, cube_value):
    if winner == BLACK:
        rem = sum(B[0:25])
        if rem == 0 and any(W[i] for i in range(19, 26)):
            return 3 * cube_value, "backgammon"
        if rem == 0 and sum(W[1:26]) == 15:
            return 2 * cube_value, "gammon"
        return cube_value, "single"
    rem = sum(W[1:26])
    if rem == 0 and any(B[i] for i in range(0, 7)):
        return 3 * cube_value, "backgammon"
    if rem == 0 and sum(B[0:25]) == 15:
        return 2 * cube_value, "gammon"
    return cube_value, "single"


def run(games_wanted, trace=False):
    RNG.seed(games_wanted)
    W, B = [0] * 26, [0] * 26
    played = white_points = black_points = 0
    while True:
        winner, cube = play(W, B, played + 1, trace)
        pts, kind = score_win(W, B, winner, cube)
        if winner == BLACK:
            black_points += pts
        else:
            white_points += pts
        if trace:
            print("game %d: %s wins a %s, cube %d, %d point(s); totals white %d black %d"
                  % (played + 1, NAME[winner], kind, cube, pts, white_points, black_points),
                  file=sys.stderr)
        played += 1
        if played == games_wanted:
            break
    return "Played %d game(s), white wins %d, black wins %d" % (played, white_points, black_points)


def main(argv):
    trace = "--trace" in argv
    args = [a for a in argv if a != "--trace"]
    if len(args) != 1:
        print("usage: velk_model.py n [--trace]", file=sys.stderr)
        return 2
    n = int(args[0])
    if n <= 0:
        print("velk_model.py: n must be positive", file=sys.stderr)
        return 2
    try:
        line = run(n, trace)
    except Panic as p:
        sys.stdout.write(str(p))
        return 0
    print(line)
    for what, v in int16_warnings:
        print("velk_model.py: warning: %s %d leaves the signed 16-bit range" % (what, v),
              file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
