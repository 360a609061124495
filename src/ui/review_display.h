// The review of a person's play on the screen: their figures for a game on
// the rows above the question, their costliest decisions one by one on the
// board, and the figures of a run as a line of text.
#pragma once

#include <string>

#include "engine/table.h"
#include "player/review.h"
#include "ui/side_notes.h"

// Rows 17 to 19 at a game's end: the decisions counted, the errors by mark,
// the error rate and its rating, with the computer's own figure when it is
// given (`opponent`, else null), and "r: your costliest decisions".
void show_game_review(const play_figures& person, const play_figures* opponent);

// The figures as one line: "Your play: 40 moves (31 unforced), 2 cube
// decisions; 3 doubtful, 1 bad, 0 very bad; 8.4 mEMG per decision, Advanced".
std::string figures_line(const char* whose, const play_figures& f);

// The error rate and its rating: "8.4 mEMG, Advanced", or "no decision counted".
std::string rate_text(const play_figures& f);

// Decision `number` of `count` on the board: its position and dice, what
// was played, the best choice and what the choice gave away; then waits
// for a key.
void show_costly_decision(const judged_decision& d, int number, int count, bool flip, const side_notes& notes);
