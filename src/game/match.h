// The run of games and of matches: scoring, the question after each game,
// the end of a match, and the end of the run.
#pragma once

#include <optional>
#include <string>

#include "game/game.h"
#include "game/options.h"

// Adds the points of a finished game to the totals and to the match under
// way (counting the match when it has ended) and returns the end message,
// which asks for another match once the match is over.
const char* score_game(const table_state& end, run_totals& totals);

// Plays one game with the run's settings and its random stream, scores it,
// counts it, shows beside the board what it was worth (and the match's new
// score), and returns its end message. A game read back from a record goes
// on from its table (`resumed`) instead of starting anew; the table at the
// game's end goes to `ended` when given.
const char* play_one_game(const run_settings& settings, run_totals& totals, random_stream& dice,
                          const game_hooks& hooks = {}, run_view* view = nullptr,
                          std::optional<table> resumed = std::nullopt, table* ended = nullptr);

// Plays games until the run ends: after a counted batch (of games, or of
// matches), or after any game of an interactive run, a key other than Y ends
// it. Y after a match's last game starts a new match. The first game goes on
// from `resumed` when one is given.
void match_loop(const run_settings& settings, run_totals& totals, const game_hooks& hooks, run_view& view,
                std::optional<table> resumed = std::nullopt);

// A counted self-play run as `velk -G games` plays it, without the question
// after the batch: the random stream is seeded with the count (its low 16 bits)
// and the computer plays both colours, game after game. Returns the totals.
run_totals play_batch(long games, const game_hooks& hooks = {}, computer_level level = computer_level::classic);

// "Played n game(s), white wins w, black wins b": the totals as the run's
// last line shows them (without the newline).
std::string summary_line(const run_totals& totals);

// "Played n match(es), white wins w, black wins b": the matches finished
// and won, the line before the points in a run of matches.
std::string match_summary_line(const run_totals& totals);

// The run after the options: the start-up dialogue, then the games until
// the run ends or input does. Returns the totals of the games played.
run_totals run_match(const command_options& options, const game_hooks& hooks = {});

// Ends the run: clears the screen, restores the terminal and writes the
// summary line with the totals (after the line of the matches, in a run of
// matches; with the person's review of the run before them). Returns the exit status: 0, or 1 when the
// summary could not be written (said on standard error).
int end_run(const run_totals& totals);
