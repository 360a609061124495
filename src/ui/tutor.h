// The tutor: before a person's move or cube decision is played, the judge
// compares it with the best; one that gives away BAD_LOSS or more is named
// with its mark, its loss and the best choice, and the person is asked
// "Play it anyway? (y/n)". With the tutor off, everything is played.
#pragma once

#include <string>

#include "engine/move.h"
#include "engine/table.h"
#include "player/judge.h"
#include "ui/settings.h"

// The judge's view of a choice: what it gives away, its mark, and the
// best choice and the one made, as text with their equities.
struct tutor_verdict {
    float loss = 0.0f;
    error_mark mark = error_mark::none;
    std::string best;   // "13/5 13/4 (+0.123)"
    std::string yours;  // "24/18 13/9 (+0.049)"
};

// The move `m` of the side on roll in `s` (with its dice), and a cube
// choice: in `s` the side on roll is the one that may double (for a take
// or a pass, the doubler).
tutor_verdict judge_move_choice(const table_state& s, const checker_move& m);
tutor_verdict judge_cube_choice(const table_state& s, cube_choice choice);

// Whether the tutor questions the verdict: a loss of BAD_LOSS or more.
bool tutor_questions(const tutor_verdict& v);

// True when the choice is to be played: the tutor is off, the choice is
// good enough, the side on roll has no cube decision to make (it may not
// double), or the person answered y. Otherwise the verdict stays on the
// rows below the prompt. Whether the tutor is on is the run's (`view`),
// and its question drops the keys typed ahead as every prompt does.
bool tutor_allows_move(const table_state& s, const checker_move& m, run_view& view);
bool tutor_allows_cube(const table_state& s, cube_choice choice, run_view& view);
