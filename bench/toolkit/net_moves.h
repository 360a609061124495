// The distinct positions a roll can reach, by the rules of the move search:
// as many dice as the roll allows, either die when only one of them can be
// played, and every checker on the bar entered before any other moves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "player/position_table.h"

// A move: its steps in order, start points in the board's numbering.
struct step_list {
    int start[4];
    int die[4];
};

struct reachable_positions {
    int dice_used;  // 0 to 4: the number of dice every move must use
    // Live boards (a hit blot stands on its owner's bar), each once; with
    // no move possible, the position as it was.
    std::vector<board_array> positions;
    // For each position, the first move found that reaches it.
    std::vector<step_list> moves;
};

// Finds the positions `colour` can reach from the position `b` with the
// roll. Holds the table that recognises repeated positions, so that a run
// of calls allocates nothing once the largest roll has been seen.
class position_finder {
public:
    position_finder();
    const reachable_positions& find(const board_array& b, colour_code colour, int die1, int die2);

private:
    friend struct reach_visitor;

    position_set seen_;
    reachable_positions result_;
};
