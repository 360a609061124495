// The coach's judge: the level-2 network at one look (no look-ahead), with
// the network's own cube model, whatever level the computer plays. It
// ranks the moves of a roll by the mover's cubeless equity, gives the
// chances behind an equity, advises on the cube, and measures what a
// choice gives away against the best one.
#pragma once

#include "engine/board.h"
#include "engine/game_codes.h"
#include "engine/move.h"
#include "engine/table.h"
#include "player/net.h"

// A position after a move, from the mover's view: its chances (the mover's
// win, gammon and backgammon, won and lost) and the cubeless equity they
// give, in points per game per unit of the cube.
struct judged_position {
    net_outputs chances{};
    float equity = 0.0f;
};

// The position `after` a move of `mover` (hits already on the bar), judged
// for the mover. A move that bears off the mover's last checker is a win of
// its points, certain.
judged_position judge_after_move(const board_array& after, colour_code mover);

// The moves worth showing: the judge's best few of a roll, each leading to
// a different position, best first.
constexpr int JUDGED_MOVES = 3;

struct judged_move {
    checker_move move{};
    judged_position figures{};
};

struct judged_moves {
    judged_move moves[JUDGED_MOVES];
    int count = 0;  // 0 when the roll can not be played
};

// The best moves of `colour` for the roll in `position`, in the order the
// level-2 player ranks them, so that the first is the move it would play.
// Changes nothing: not the board, not the dice, not the random numbers.
judged_moves best_judged_moves(const board_array& position, colour_code colour, int die1, int die2);

// The cube before the roll, for the side on roll, per unit of the cube:
// playing on without doubling, doubling and being taken (the cube then
// the other side's at twice the value), doubling and being passed (one
// unit won); and the chances of the side on roll before its roll.
struct cube_figures {
    float no_double = 0.0f;
    float double_take = 0.0f;
    float double_pass = 1.0f;
    net_outputs chances{};
    // In a match: a double the other side should pass where playing on
    // gives no more than the pass (a single win is all the score needs),
    // which level 2's match cube, as gnubg, calls a double to cash.
    bool cash = false;
};

enum class cube_advice { no_double, double_take, double_pass, too_good };

// The figures of the position in `s` for its side on roll: the one place
// where the cube is valued. In money play the money cube's; in a match the
// chances of winning the match at the score, from level 2's match cube,
// scaled so that a single game won at the cube's value is +1 and one lost
// is -1 (gnubg's EMG).
cube_figures judge_cube(const table_state& s);

// What the side on roll should do with the cube, and how the other side
// should answer a double: the double is right when both answers give the
// doubler more than playing on; it is too good when the other side would
// pass and playing on is worth more than that.
cube_advice advice_of(const cube_figures& f);
bool take_is_right(const cube_figures& f);

// The doubler's equity of a double: the answer the other side gives by
// the judge decides it.
float double_equity(const cube_figures& f);

// The choices of the cube, each valued for the side that makes it: the
// side on roll plays on or doubles, the side doubled takes or passes.
enum class cube_choice { no_double, double_it, take, pass };
float choice_equity(const cube_figures& f, cube_choice choice);

// The judge's choice: of the side on roll, or of the side doubled.
cube_choice best_cube_choice(const cube_figures& f, bool answering);

// What a choice gives away against the best, and its mark, by GNU
// Backgammon 1.07's default thresholds (in equity per unit of the cube):
// doubtful from 0.030, bad from 0.060, very bad from 0.120.
enum class error_mark { none, doubtful, bad, very_bad };
constexpr float DOUBTFUL_LOSS = 0.030f;
constexpr float BAD_LOSS = 0.060f;
constexpr float VERY_BAD_LOSS = 0.120f;
error_mark mark_of(float loss);
