// The distinct positions a roll can reach: the move generator with a
// visitor that keeps each position after a move once.
#include "toolkit/net_moves.h"

#include "player/move_walk.h"

namespace {

constexpr std::size_t SEEN_SLOTS = 1u << 14;  // a power of two, far above any roll's positions

// A scratch board as a live one: the blots `mover` hit stand on their
// owner's bar.
board_array live_form(board_array b, colour_code mover)
{
    int& opponent_bar = count_of(b[mover == BLACK ? WHITE_BAR : BLACK_BAR], opponent(mover));
    for (int i = 1; i <= 24; ++i) {
        opponent_bar += b[i].hits;
        b[i].hits = 0;
    }
    return b;
}

}  // namespace

struct reach_visitor : applied_move_visitor {
    position_finder& finder;
    colour_code colour;

    reach_visitor(position_finder& f, colour_code c) : finder(f), colour(c) {}

    // A position is known by the mover's checkers on its bar and points and
    // by the points where it hit: 25 counts of 4 bits and 24 flags.
    void move(const mover_board& b, const int* starts, const int* dice, int length)
    {
        if (!finder.seen_.add_new(position_key_of([&](int i) { return b.mine[i]; }, b.hit)))
            return;
        reachable_positions& r = finder.result_;
        r.positions.push_back(live_form(board_numbering(b, colour), colour));
        step_list move{};
        for (int i = 0; i < length; ++i) {
            move.start[i] = colour == BLACK ? starts[i] : 25 - starts[i];
            move.die[i] = dice[i];
        }
        r.moves.push_back(move);
    }
};

position_finder::position_finder() : seen_(SEEN_SLOTS) {}

const reachable_positions& position_finder::find(const board_array& b, colour_code colour, int die1, int die2)
{
    result_.positions.clear();
    result_.moves.clear();
    seen_.clear();
    reach_visitor visitor{*this, colour};
    result_.dice_used = walk_legal_moves(b, colour, die1, die2, visitor);
    if (result_.dice_used == 0) {
        result_.positions.push_back(live_form(b, colour));
        result_.moves.push_back(step_list{});
    }
    return result_;
}
