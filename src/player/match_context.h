// The match around a game, as the computer's cube decisions read it: its
// length (0 for money play), the score, and whether this is the Crawford
// game. A default value is money play.
#pragma once

#include <cstdint>

#include "engine/game_codes.h"
#include "engine/table.h"
#include "player/match_equity.h"

struct match_context {
    int length = 0;                  // 0: money play
    std::int32_t score[2] = {0, 0};  // points won so far, by colour code
    bool crawford = false;           // this is the Crawford game: nobody may double

    bool money() const { return length == 0; }

    // How many points `side` still needs.
    int away(colour_code side) const { return length - score[code_of(side)]; }

    // After the Crawford game: a side is one point away, and this is not
    // the Crawford game (a match to 1 point has none).
    bool post_crawford() const
    {
        return !money() && !crawford && (away(WHITE) == 1 || away(BLACK) == 1);
    }

    // The score seen by `side`, for the match equity table.
    match_score seen_by(colour_code side) const
    {
        return match_score{away(side), away(opponent(side)), crawford || post_crawford()};
    }
};

// The match of the game on the table.
inline match_context match_context_of(const table_state& s)
{
    return match_context{s.match_length, {s.score[0], s.score[1]}, s.crawford};
}
