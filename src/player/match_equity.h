// The match equity table: a side's chances of winning a match from the
// score at the start of a game, computed here by a backward recursion over
// the scores with a live cube (see match_cube.h), from the gammon rate of
// level 2's self-play.
#pragma once

#include <vector>

// The longest match velk plays, and so the farthest a side can be from
// winning it.
constexpr int MATCH_MAX_AWAY = 99;

// Of level 2's self-play games that were played out (not ended by a passed
// double), the share won with a gammon or a backgammon: 267 of 1121 in
//   velk -L 2 -G 2000 -o games.mat </dev/null && scripts/gammon_rate.py games.mat
constexpr double LEVEL2_GAMMON_RATE = 0.238;

// What the leader's free drops are worth to it after the Crawford game, when
// the trailer needs an even number of points (it passes the trailer's
// double whenever the trailer is the favourite): the figures of Claes
// Tornberg's match equity calculator as GNU Backgammon ships them (mec.xml).
constexpr double FREE_DROP_2_AWAY = 0.015;
constexpr double FREE_DROP_4_AWAY = 0.004;

// Where a match stands at the start of a game: how far each side is from
// winning it, and whether the Crawford game has been played (or is this
// one), so that a side one point away no longer brings a Crawford game.
struct match_score {
    int away;        // the side we look from
    int other_away;  // its opponent
    bool crawford_past = false;
};

class match_equity_table {
public:
    // The table for a gammon rate: the share of the games won that are won
    // with a gammon (or more), the same for both sides.
    explicit match_equity_table(double gammon_rate);

    // The chances of winning the match of the side `away` points from it
    // against a side `other_away` from it, at the start of a game before the
    // Crawford game, or at the start of the Crawford game when one side is 1
    // away. 1 when `away` is 0 or less, 0 when `other_away` is.
    double pre_crawford(int away, int other_away) const;

    // The same after the Crawford game, one side (or both) 1 away: the
    // trailer doubles at once, and the leader never does.
    double post_crawford(int away, int other_away) const;

    // The chances at the start of a game from the score.
    double at(const match_score& s) const;

    double gammon_rate() const { return gammon_rate_; }

private:
    double gammon_rate_;
    std::vector<double> pre_;      // [away][other_away], 0..MATCH_MAX_AWAY each
    std::vector<double> trailer_;  // [away] after the Crawford game, the other side 1 away

    double& pre_cell(int away, int other_away);
};

// The table level 2's cube plays by, from LEVEL2_GAMMON_RATE.
const match_equity_table& level2_match_table();
