// The distinct positions a roll can reach, walked with the rules of single
// steps in the mover's view.
#include "toolkit/net_moves.h"

#include <bit>

#include "engine/side_frame.h"
#include "player/candidate_walk.h"

namespace {

constexpr std::size_t SEEN_SLOTS = 1u << 14;  // a power of two, far above any roll's positions

}  // namespace

template <colour_code Colour>
struct reach_walk {
    using f = side_frame<Colour>;
    static constexpr colour_code OPPONENT = opponent(Colour);

    position_finder& finder;
    board_array b;
    int dice[4];
    int starts[4];  // in the mover's view
    int max_steps;  // 2, or 4 for a double

    // A position is known by the mover's checkers on its bar and points and
    // by the points where it hit: 25 counts of 4 bits and 24 flags.
    void record(int length)
    {
        reachable_positions& r = finder.result_;
        if (length < r.dice_used)
            return;
        if (length > r.dice_used) {
            r.dice_used = length;
            r.positions.clear();
            r.moves.clear();
            finder.seen_.clear();
        }
        std::uint32_t hit = 0;
        for (int i = 1; i <= 24; ++i)
            if (f::hits(b, i) != 0)
                hit |= step_rules::bit(i);
        if (!finder.seen_.add_new(position_key_of([&](int i) { return f::mine(b, i); }, hit)))
            return;
        board_array live = b;
        for (int i = 1; i <= 24; ++i) {
            side_frame<OPPONENT>::mine(live, 0) += f::hits(live, i);
            f::hits(live, i) = 0;
        }
        r.positions.push_back(live);
        step_list move{};
        for (int i = 0; i < length; ++i) {
            move.start[i] = f::at(starts[i]);
            move.die[i] = dice[i];
        }
        r.moves.push_back(move);
    }

    template <int Depth>
    void walk()
    {
        bool moved = false;
        if constexpr (Depth < 4) {
            if (Depth < max_steps) {
                const int die = dice[Depth];
                const side_masks m = masks_in<Colour>(b);
                std::uint32_t legal = step_rules::bar_rule_starts(
                    f::mine(b, step_rules::BAR), step_rules::legal_starts(m.own, m.blocked, die));
                for (; legal != 0; legal &= legal - 1) {
                    const int p = std::countr_zero(legal);
                    moved = true;
                    starts[Depth] = p;
                    const bool hit = apply_in<Colour>(b, p, die);
                    walk<Depth + 1>();
                    take_back_in<Colour>(b, p, die, hit);
                }
            }
        }
        if (!moved)
            record(Depth);
    }

    void run(int die1, int die2)
    {
        max_steps = die1 == die2 ? 4 : 2;
        const int passes = die1 == die2 ? 1 : 2;
        for (int pass = 0; pass < passes; ++pass) {
            fill_dice_slots(dice, die1, die2, pass);
            walk<0>();
        }
    }
};

position_finder::position_finder() : seen_(SEEN_SLOTS) {}

const reachable_positions& position_finder::find(const board_array& b, colour_code colour, int die1, int die2)
{
    result_.dice_used = -1;
    result_.positions.clear();
    result_.moves.clear();
    seen_.clear();
    if (colour == BLACK)
        reach_walk<BLACK>{*this, b, {}, {}, 0}.run(die1, die2);
    else
        reach_walk<WHITE>{*this, b, {}, {}, 0}.run(die1, die2);
    return result_;
}
