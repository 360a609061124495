// The review of a side's play in a game: each of its decisions judged by
// the coach's judge, counted as GNU Backgammon's analysis counts them, with
// the error rate and its rating, and the costliest decisions kept to show.
#pragma once

#include <array>
#include <cstdint>

#include "engine/move.h"
#include "engine/table.h"
#include "player/judge.h"

// One decision judged: the table before it, what was chosen, the judge's
// best and what the choice gave away.
struct judged_decision {
    table_state before{};      // a move: with its dice; a cube choice: the doubler on roll
    bool is_move = true;
    checker_move played{};     // a move
    checker_move best{};
    cube_choice chosen = cube_choice::no_double;  // a cube decision
    cube_choice best_choice = cube_choice::no_double;
    float loss = 0.0f;
};

constexpr int COSTLIEST_SHOWN = 3;

// A side's figures, for a game or summed over a run. gnubg counts the
// moves where there was a choice (unforced) and the cube decisions that
// were made or were close (doubling not worse than 0.16 against the best),
// and rates the error per decision counted.
struct play_figures {
    int moves = 0;           // moves made, forced ones included
    int unforced_moves = 0;
    int cube_decisions = 0;  // counted: a double, a take or a pass, or a close decision not to double
    std::array<int, 4> marks{};  // decisions by error_mark: none, doubtful, bad, very bad
    double total_loss = 0.0;     // in equity (EMG in a match) per unit of the cube

    int decisions_counted() const { return unforced_moves + cube_decisions; }
    // Thousandths of a point (mEMG) given away per decision counted.
    double error_rate() const
    {
        return decisions_counted() == 0 ? 0.0 : 1000.0 * total_loss / decisions_counted();
    }
    play_figures& operator+=(const play_figures& other);
};

// The costliest decisions of a game, costliest first.
struct game_review {
    play_figures figures;
    std::array<judged_decision, COSTLIEST_SHOWN> costliest{};
    int costly_count = 0;  // decisions with a loss, up to COSTLIEST_SHOWN
};

// Reviews the decisions of `side` in the game on the table (whatever its
// history holds: a finished game, or one under way).
game_review review_of(const table& t, colour_code side);

// GNU Backgammon's rating of an error rate in mEMG per decision:
// Supernatural below 2, World class below 5, Expert below 8, Advanced
// below 12, Intermediate below 18, Casual player below 26, Beginner below
// 35, Awful! from 35.
const char* rating_of(double error_rate);
