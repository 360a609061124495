// The doubling cube in a match, by a continuous model: the chances of winning
// the game drift without jumps, so that each side doubles exactly at the
// other's take point and the equity is linear in the chances between the
// points where the cube turns. Every equity is a chance of winning the match,
// read off the match equity table for the score each outcome leads to. The
// table itself is built with this model (at even chances, with the cube
// centred), and the level-2 player's match cube blends it with the dead
// cube's equity (see net_match_cube.h).
#pragma once

#include "player/match_equity.h"

// Of the games a side wins, the share won with a gammon or more and with a
// backgammon; the same of the games it loses.
struct outcome_shares {
    double win_gammon = 0;
    double win_backgammon = 0;
    double lose_gammon = 0;
    double lose_backgammon = 0;
};

// The game seen by one side (the model's "me"): the score, how its wins and
// losses split, and the table that values the scores they lead to.
struct match_cube_model {
    const match_equity_table& table;
    match_score score;
    outcome_shares shares;

    // The same game seen by the other side.
    match_cube_model flipped() const;

    // My chances of the match after I win (or lose) the game with the cube
    // at `cube`, gammons and backgammons in their shares.
    double win_value(int cube) const;
    double loss_value(int cube) const;

    // My chances after the game ends at `cube` points, single, for me or
    // against me (a double passed).
    double cash_value(int cube) const;
    double drop_value(int cube) const;

    // The dead cube: my chances with no more doubles at winning chance p.
    double dead(int cube, double p) const;

    // Whether the holder of `cube` gains by turning it: it can still go up,
    // and a single win at `cube` does not win me the match already.
    bool can_double(int cube) const;

    // My least winning chance at which a double to `cube` (then mine) is
    // worth taking.
    double take_point(int cube) const;

    // My chances with a live cube at `cube`, at winning chance p: held by
    // me, held by the other side, or centred.
    double owned(int cube, double p) const;
    double theirs(int cube, double p) const;
    double centred(int cube, double p) const;
};
