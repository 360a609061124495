// The match equity table, built score by score from the nearest ends.
#include "player/match_equity.h"

#include <algorithm>
#include <cstddef>

#include "player/match_cube.h"

namespace {

constexpr int SIDE = MATCH_MAX_AWAY + 1;

std::size_t cell(int away, int other_away) { return static_cast<std::size_t>(away * SIDE + other_away); }

}  // namespace

double& match_equity_table::pre_cell(int away, int other_away) { return pre_[cell(away, other_away)]; }

// After the Crawford game the trailer doubles at its first turn and the
// leader takes: each game is played for two points (four with a gammon),
// at even chances, less what the leader's free drops save it.
// Before it, every score comes from the scores nearer the end: the
// Crawford game has no cube; the others are valued by the live cube model,
// centred, at even chances.
match_equity_table::match_equity_table(double gammon_rate)
    : gammon_rate_(gammon_rate), pre_(cell(SIDE, 0), 0.5), trailer_(static_cast<std::size_t>(SIDE), 0.5)
{
    auto trailer = [&](int away) { return away <= 0 ? 1.0 : trailer_[static_cast<std::size_t>(away)]; };
    for (int away = 2; away <= MATCH_MAX_AWAY; ++away) {
        double chances = 0.5 * ((1.0 - gammon_rate) * trailer(away - 2) + gammon_rate * trailer(away - 4));
        if (away == 2)
            chances -= FREE_DROP_2_AWAY;
        if (away == 4)
            chances -= FREE_DROP_4_AWAY;
        trailer_[static_cast<std::size_t>(away)] = chances;
    }
    const outcome_shares even{gammon_rate, 0.0, gammon_rate, 0.0};
    for (int other_away = 2; other_away <= MATCH_MAX_AWAY; ++other_away) {
        const match_cube_model crawford_game{*this, match_score{1, other_away, true}, even};
        pre_cell(1, other_away) = crawford_game.dead(1, 0.5);
        pre_cell(other_away, 1) = 1.0 - pre_cell(1, other_away);
    }
    for (int sum = 4; sum <= 2 * MATCH_MAX_AWAY; ++sum) {
        for (int away = std::max(2, sum - MATCH_MAX_AWAY); away <= std::min(MATCH_MAX_AWAY, sum - 2); ++away) {
            const match_cube_model game{*this, match_score{away, sum - away, false}, even};
            pre_cell(away, sum - away) = game.centred(1, 0.5);
        }
    }
}

double match_equity_table::pre_crawford(int away, int other_away) const
{
    if (away <= 0)
        return 1.0;
    if (other_away <= 0)
        return 0.0;
    return pre_[cell(std::min(away, MATCH_MAX_AWAY), std::min(other_away, MATCH_MAX_AWAY))];
}

double match_equity_table::post_crawford(int away, int other_away) const
{
    if (away <= 0)
        return 1.0;
    if (other_away <= 0)
        return 0.0;
    if (away == 1 && other_away == 1)
        return 0.5;
    if (other_away == 1)
        return trailer_[static_cast<std::size_t>(std::min(away, MATCH_MAX_AWAY))];
    return 1.0 - post_crawford(other_away, away);
}

double match_equity_table::at(const match_score& s) const
{
    const bool a_side_one_away = s.away == 1 || s.other_away == 1;
    if (s.crawford_past && a_side_one_away && s.away > 0 && s.other_away > 0)
        return post_crawford(s.away, s.other_away);
    return pre_crawford(s.away, s.other_away);
}

const match_equity_table& level2_match_table()
{
    static const match_equity_table table(LEVEL2_GAMMON_RATE);
    return table;
}
