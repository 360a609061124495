// The coach's figures on the rows below the prompt: the judge's best moves
// for the roll with their equities, its advice on the cube before the
// roll, and on the answer to a double. Equities are in points per game per
// unit of the cube, for the side they advise.
#pragma once

#include <string>

#include "engine/table.h"
#include "player/judge.h"

// At "Your move:": the best three moves for the side on roll and its dice,
// one a row, each with its equity and (after the first) what it gives
// away; the first row also the chances after the best move. Nothing of the
// game changes.
void show_move_hint(const table_state& s);

// At "Return to roll:": the advice for the side on roll with the equities
// of no double, double/take and double/pass; or, when it may not double,
// why not.
void show_cube_hint(const table_state& s);

// At "Do you accept?": the advice for the side doubled (the other side is
// on roll in `s`), "Take" or "Pass", with the equity of each.
void show_take_hint(const table_state& s);

// Why the side on roll may not double, or null when it may.
const char* why_no_double_advice(const table_state& s);

// The texts the coach's rows are made of.
const char* advice_name(cube_advice advice);  // "No double", "Double, take", ...
const char* mark_name(error_mark mark);       // "doubtful", "bad", "very bad"
const char* choice_name(cube_choice choice);  // "No double", "Double", "Take", "Pass"
std::string equity_text(float equity);        // "+0.123", "-1.000"
std::string chances_text(const net_outputs& o);  // "win 55.1 %, gammon 14.2 % / 9.8 %"
