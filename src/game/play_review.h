// The review of the person's play in a run: after each game their figures
// (and the level-1 computer's beside them), their costliest decisions on
// request, and the run's figures for its summary.
#pragma once

#include <string>

#include "engine/table.h"
#include "player/computer_player.h"
#include "player/review.h"
#include "ui/side_notes.h"

struct run_settings;

// What the run keeps of the reviews: whose play, and the figures so far.
struct run_review {
    bool on = false;             // a person plays the computer
    colour_code person = BLACK;
    bool with_computer = false;  // the computer's own figure too (level 1)
    play_figures person_play{};
    play_figures computer_play{};
};

// The review of a run with these settings: on when one person plays the
// computer, with the computer's figure when it plays at level 1.
run_review review_for(const run_settings& settings, computer_level level);

// A game has ended: its figures are added to the run's and shown on the
// rows above the question. Returns the person's review of the game.
game_review review_game(run_review& r, const table& end);

// The key at the question after a game: `r` shows the costliest decisions
// of `last` one after another, then the end of the game `end` again (the
// board, what it was worth and the review's rows); true when it did and the
// question is to be asked again.
bool review_asked(const run_review& r, int key, const game_review& last, const table& end, bool flip,
                  const side_notes& notes);

// The line the run's summary adds for the person's play ("" without a
// review).
std::string review_summary(const run_review& r);
