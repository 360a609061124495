#!/usr/bin/python3
"""Checks the model itself on hand-worked positions before it is trusted as a referee.

    check_model.py      exit status 0 when every case gives the expected answer
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import velk_model as m  # noqa: E402


def board(white, black, hits=None):
    W, B, H = [0] * 26, [0] * 26, [0] * 26
    for k, v in white.items():
        W[k] = v
    for k, v in black.items():
        B[k] = v
    for k, v in (hits or {}).items():
        H[k] = v
    return W, B, H


START = ({24: 2, 13: 5, 8: 3, 6: 5}, {1: 2, 12: 5, 17: 3, 19: 5})

EVAL_CASES = [
    # white, black, hits, evaluator, expected
    (START[0], START[1], None, m.eval_black, 51),
    (START[0], START[1], None, m.eval_white, 51),
    (START[0], {1: 2, 12: 5, 17: 2, 19: 4, 20: 2}, None, m.eval_black, 79),
    ({3: 2, 8: 3}, {10: 2, 20: 3}, None, m.eval_black, -33),
    ({3: 2, 8: 3}, {10: 2, 20: 3}, None, m.eval_white, -26),
    ({3: 2, 8: 3, 25: 1}, {10: 2, 20: 3}, None, m.eval_black, -33),
    ({3: 2, 8: 3, 24: 1}, {10: 2, 20: 3}, None, m.eval_black, 36),
    ({2: 3, 5: 2, 7: 2}, {1: 2, 9: 1, 18: 2}, {9: 1}, m.eval_black, 30063),
    ({3: 2, 24: 1}, {20: 1, 22: 2}, None, m.eval_black, -30051),
    ({6: 1, 13: 2}, {5: 1, 20: 2}, None, m.eval_black, 28),
    ({22: 2, 25: 3, 2: 1}, {18: 1, 5: 2}, None, m.eval_black, -62),
    ({3: 2}, {}, None, m.eval_white, -2),
]

SEARCH_CASES = [
    # white, black, colour, dice, expected count, expected text (None: not checked), candidates
    (START[0], START[1], m.BLACK, (3, 1), 2, None, None),
    (START[0], START[1], m.BLACK, (6, 6), 4, "1/6 1/6 12/6 12/6", 71),
    (START[0], START[1], m.BLACK, (2, 2), 4, None, 538),
    ({3: 2, 24: 13}, {0: 1, 12: 14}, m.BLACK, (3, 5), 2, "0/5 5/3", None),
    ({3: 2, 24: 13}, {0: 1, 12: 14}, m.BLACK, (5, 3), 2, "0/5 5/3", None),
    ({3: 2, 24: 13}, {0: 2, 12: 13}, m.BLACK, (3, 5), 1, "0/5", None),
    ({13: 2, 14: 2, 16: 2, 17: 2, 18: 2, 19: 2, 1: 3}, {10: 1, 24: 14}, m.BLACK, (2, 5), 1,
     None, 2),
    ({3: 2}, {20: 13, 22: 2}, m.BLACK, (6, 5), 2, None, 2),
]


def main():
    bad = 0
    r = m.Rng()
    r.seed(1)
    got = [r.draw() for _ in range(3)]
    if got != [4209, 9631, 2528]:
        print("generator: got %s" % got)
        bad += 1
    for white, black, hits, fn, want in EVAL_CASES:
        W, B, H = board(white, black, hits)
        got = fn(W, B, H)
        if got != want:
            print("%s %s %s %s: got %d, want %d" % (fn.__name__, white, black, hits, got, want))
            bad += 1
        # the mirror image scores the same with the other evaluator
        mW, mB, mH = m.mirror(W, B, H)
        other = m.eval_white if fn is m.eval_black else m.eval_black
        if other(mW, mB, mH) != got:
            print("mirror of %s %s differs" % (white, black))
            bad += 1
    for white, black, colour, dice, want_count, want_text, want_n in SEARCH_CASES:
        W, B, _ = board(white, black)
        count = m.search(colour, W, B, dice[0], dice[1], 0)
        text, _, n = m.search(colour, W, B, dice[0], dice[1], 1, count)
        if count != want_count or (want_text and text != want_text) or (want_n and n != want_n):
            print("search %s %s %s: count %d text %s candidates %d" % (white, black, dice, count,
                                                                      text, n))
            bad += 1
        # the same position seen from White plays the mirrored move
        mW, mB, _ = m.mirror(W, B, [0] * 26)
        mcount = m.search(1 - colour, mW, mB, dice[0], dice[1], 0)
        mtext, _, _ = m.search(1 - colour, mW, mB, dice[0], dice[1], 1, mcount)
        mirrored = " ".join("%d/%s" % (25 - int(g.split("/")[0]), g.split("/")[1])
                            for g in text.split())
        if mcount != count or mtext != mirrored:
            print("mirrored search of %s %s %s: %s, want %s" % (white, black, dice, mtext, mirrored))
            bad += 1
    # every book move is accepted from the starting position and uses the whole roll
    for hi, lo, white_text, black_text in m.BOOK:
        for colour, text in ((m.WHITE, white_text), (m.BLACK, black_text)):
            W, B, _ = board(*START)
            need = 4 if hi == lo else 2
            if m.do_move(W, B, colour, hi, lo, text, need) != need:
                print("book move %s refused" % text)
                bad += 1
    print("model check: %s" % ("ok" if bad == 0 else "%d failure(s)" % bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
