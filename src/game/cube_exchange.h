// The cube exchange: the side on roll offers a double, the other side
// takes it (the cube turns and is its own) or passes (the doubler wins the
// cube's value before the double).
#pragma once

#include "engine/table.h"
#include "player/computer_player.h"
#include "ui/settings.h"

enum class double_outcome {
    refused,  // the double may not be offered: the Crawford game, the cube at its limit, or the other side holds it
    taken,
    passed,
};

// Why the side on roll may not double now (the message the person sees),
// or null when it may: no side doubles in the Crawford game of a match, nor
// when the cube is at its limit or the other side holds it.
const char* why_no_double(const table_state& s);

// The side on roll of `t` offers a double; the other side answers, by its
// player (the computer's) or by key (null: a person). The table takes the
// double and its answer, the screen shows them and holds the answer a
// moment by the run's pace; a person's answer is the tutor's to question
// when the run's `view` has it on.
double_outcome offer_double(table& t, computer_player* answering_player, bool flip, run_view& view);

// The answer to the double already on the table (offered, or offered again
// after a take-back), as offer_double takes it.
double_outcome answer_double(table& t, computer_player* answering_player, bool flip, run_view& view);
