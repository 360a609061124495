// The run of games: scoring, the question after each game, and the end.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/options.h"

// Totals of the run. Points are kept wide, so they never wrap.
struct run_totals {
    std::int32_t games_played;
    std::int32_t white_points;
    std::int32_t black_points;
    i16 cube_value;
};

extern run_totals totals;

enum class win_kind { single, gammon, backgammon };

// How a win by `winner` scores on the final live board.
win_kind classify_win(i16 winner);

// Adds the points of a win to the totals and returns the end message.
const char* score_game(i16 winner, i16 cube_value);

// Plays one game with the run's settings, scores it, counts it, and returns
// its end message.
const char* play_one_game(const run_settings& settings);

// Plays games until the run ends: after a counted batch, or after any game
// of an interactive run, a key other than Y ends it.
void match_loop(const run_settings& settings);

// Ends the run: clears the screen, restores the terminal, writes the
// summary line with the totals so far, exit status 0.
[[noreturn]] void end_run();
