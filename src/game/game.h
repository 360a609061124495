// One game, from the empty board to the winner.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/board.h"
#include "engine/match_state.h"
#include "engine/table.h"
#include "game/options.h"
#include "game/play_review.h"
#include "game/record.h"
#include "player/search.h"
#include "ui/settings.h"

// Totals of the run. Points are kept wide, so they never wrap.
struct run_totals {
    std::int32_t games_played;
    std::int32_t white_points;
    std::int32_t black_points;
    match_state match{};  // the match under way (in money play its length is 0)
    std::int32_t matches_played = 0;  // matches finished
    std::int32_t white_matches = 0;   // matches won
    std::int32_t black_matches = 0;
    run_review review{};  // the person's play, judged game by game
};

// What a tool sees of the games as they are played (checks, records). Each
// hook is optional: default hooks see nothing.
struct game_hooks {
    std::function<void(const run_settings&)> run_started;  // after the start-up dialogue: who plays what
    std::function<void(const game_start_event&)> game_started;  // when play begins a game, before its board is set up
    std::function<void(const table&)> turn_ended;  // at the end of every turn but one a quit or a pass ended
    search_hooks search;               // every move search of the game
    // The events a match record is made of, each once it has happened.
    std::function<void(const opening_roll_event&)> opening_rolled;  // who starts, with which dice
    std::function<void(const roll_event&)> rolled;        // the roll's move made, or found impossible
    std::function<void(const shut_out_event&)> shut_out;  // a side shut out on the bar passed its turn
    std::function<void(const double_event&)> doubled;
    std::function<void(const answer_event&)> answered;
    std::function<void(const load_event&)> loaded;        // "load" changed the position
    std::function<void(const win_event&)> won;            // the game scored and counted (play_one_game)
    std::function<void(const table&)> taken_back;  // a take-back walked the table back: what stands is its history
};

// Thrown by a hook to end the run at once (the record cannot be written);
// the games counted so far stand.
struct run_stopped {};

// False when `colour` has a checker on its bar in `b` and all six entry
// points are closed (two or more opposing checkers each).
bool can_enter(const board_array& b, colour_code colour);

// Plays one game with the run's settings, the totals so far (which show in
// the tally line before the second and later games, and start the table's
// score; in a match the match under way does) and the run's random stream, which goes on from where the game
// leaves it. Returns the table at the end of the game: its result, how it
// was won, the score with it, its history. `hooks` watch the game. `view`
// is the run's pace and debug level (with it the keys typed in the game's
// last turn wait for the question after it, and a debug level changed in
// one game holds in the next); without it the game has a view of its own,
// unwatched and at debug level 0.
table play(const run_settings& settings, const run_totals& totals, random_stream& dice,
           const game_hooks& hooks = {}, run_view* view = nullptr);

// A die from a generator of a tool's own (1 to 6, one call a die).
using die_source = std::function<int()>;

// The same game with every die drawn from `die`, in the order the game
// rolls them (the opening dice White's first, then a turn's two), and none
// from a random stream: for the tools, which play with their own dice and
// no screen. A side shut out on the bar rolls no dice, as in any game.
table play(const run_settings& settings, const run_totals& totals, const die_source& die,
           const game_hooks& hooks = {});

// Goes on with a game read back from a record (its table after the last
// complete action, not over): the board, the cube and the last moves are
// shown as they stand, then play goes on turn after turn as in play, with
// the run's random stream and view. The game's start is not told to the hooks: its
// record goes on from what the record already holds.
table play_on(const run_settings& settings, const run_totals& totals, table resumed, random_stream& dice,
              const game_hooks& hooks = {}, run_view* view = nullptr);
