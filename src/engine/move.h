// A move as a value: up to four checker steps of one side, each a start
// point in the board's numbering and a die, with whether it hit a blot.
// Text is only at the edges: the notation parser makes moves, and a move is
// written back in velk's notation by move_text.
#pragma once

#include <array>
#include <string>

#include "engine/board.h"

constexpr int MAX_MOVE_STEPS = 4;

struct checker_step {
    int from = 0;      // 0 to 25: Black's bar is 0, White's 25
    int die = 0;       // 1 to 6
    bool hit = false;  // the step hit a blot (filled in when the move is applied)

    bool operator==(const checker_step&) const = default;
};

struct checker_move {
    colour_code side = WHITE;
    int count = 0;  // 0: the roll could not be used
    std::array<checker_step, MAX_MOVE_STEPS> steps{};

    bool operator==(const checker_move&) const = default;
};

// Where a step of `side` from `from` with `die` lands, in the board's
// numbering: beyond 24 (Black) or below 1 (White) is borne off.
constexpr int step_destination(colour_code side, int from, int die) { return side == BLACK ? from + die : from - die; }

constexpr bool bears_off(colour_code side, int destination) { return side == BLACK ? destination > 24 : destination < 1; }

// The side's own bar in the board's numbering.
constexpr int bar_of(colour_code side) { return side == BLACK ? BLACK_BAR : WHITE_BAR; }

// The move in velk's notation: groups "start/die" separated by blanks, as
// the computer writes its moves ("13/5 13/4").
std::string move_text(const checker_move& m);
