// The match around the games: its length, the score, and where it stands
// with the Crawford rule (in the one game after a side first reaches one
// point short of the length, neither side may double).
#pragma once

#include <cstdint>

#include "engine/board.h"

constexpr int MAX_MATCH_LENGTH = 99;

struct match_state {
    int length = 0;                  // points to win; 0: a money session, which never ends
    std::int32_t score[2] = {0, 0};  // by colour code
    bool crawford = false;           // the next game (or the one under way) is the Crawford game
    bool post_crawford = false;      // the Crawford game has been played
    int games = 0;                   // games finished in this match

    bool operator==(const match_state&) const = default;
};

// A side has reached the length: the match is over.
bool match_over(const match_state& m);

// The side with the higher score (White on a tie, which a finished match
// never has).
colour_code match_leader(const match_state& m);

// The match after a game that `winner` won with `points`: the score, the
// count of games, and whether the next game is the Crawford game.
match_state after_game(match_state m, colour_code winner, std::int32_t points);
