// The engine mode (velk --engine), for programs: one request a line on the
// input, one answer a line on the output, no screen and no random draws.
//   move POSITIONID MATCHID    the move for the side on roll, in GNU
//                              Backgammon's notation ("24/18 13/10",
//                              "bar/22*", "6/off"), or "none"
//   double POSITIONID MATCHID  "double", "no double" (with the reason when
//                              doubling is not allowed) or "too good"
//   take POSITIONID MATCHID    "take" or "pass", for the side offered the
//                              double
//   eval POSITIONID MATCHID    the chances of winning, of winning a gammon
//                              and a backgammon, of losing a gammon and a
//                              backgammon, and the cubeless equity, for the
//                              side on roll
// Anything else answers "error" and the reason, and the mode goes on.
#pragma once

#include <cstdio>
#include <string>

#include "player/computer_player.h"
#include "player/net_cube.h"

// The answer to a double request for a verdict: "double", "no double" or
// "too good".
const char* verdict_answer(double_verdict v);

// The answer to one request line (without its newline).
std::string engine_answer(computer_player& player, const std::string& request);

// Answers every line of `in` on `out`, each flushed at once, until the end
// of `in`. Returns the exit status: 0, or 1 when an answer could not be
// written (said on standard error).
int run_engine(computer_level level, std::FILE* in, std::FILE* out);
