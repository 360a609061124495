// Loading a board into the mover's view with its evaluation terms.
#include "player/mover_board.h"

#include <bit>

#include "engine/side_frame.h"

namespace {

// A bit for each point where `is` holds, without a branch on the counts,
// which a search's positions would mispredict.
template <typename Is>
std::uint64_t mask_where(int from, int to, Is is)
{
    std::uint64_t mask = 0;
    for (int i = from; i <= to; ++i)
        mask |= static_cast<std::uint64_t>(is(i)) << i;
    return mask;
}

template <colour_code Colour>
void load_view_of(mover_board& b, const board_array& s, bool scoring)
{
    using f = side_frame<Colour>;
    using namespace mover_detail;
    b = mover_board{};
    for (int i = 0; i <= 25; ++i) {
        b.mine[i] = static_cast<std::int8_t>(f::mine(s, i));
        b.theirs[i] = static_cast<std::int8_t>(f::theirs(s, i));
        b.hits[i] = static_cast<std::int8_t>(f::hits(s, i));
    }
    b.enemy = static_cast<std::uint32_t>(mask_where(1, 25, [&](int i) { return b.theirs[i] != 0; }));
    b.blocked = static_cast<std::uint32_t>(mask_where(1, 24, [&](int i) { return b.theirs[i] >= 2; }));
    b.hit = static_cast<std::uint32_t>(mask_where(1, 24, [&](int i) { return b.hits[i] != 0; }));
    b.hit_points = std::popcount(b.hit);
    for (std::uint32_t h = b.hit; h != 0; h &= h - 1)
        b.hit_bonus += 15 * QUARTER[std::countr_zero(h)];
    b.mine_masks = mask_where(0, 24, [&](int i) { return b.mine[i] != 0; });
    if (scoring) {
        int danger[25];
        for (int i = 1; i <= 24; ++i)
            danger[i] = i - 7;
        for (std::uint32_t e = b.enemy; e != 0; e &= e - 1) {
            const int m = std::countr_zero(e);
            for (int i = m - THREAT_REACH > 1 ? m - THREAT_REACH : 1; i < m; ++i)
                danger[i] += BLOT_DANGER[threat_class(b.theirs[m])][m - i];
        }
        for (int i = 1; i <= 24; ++i)
            b.blot_cost[i] = static_cast<std::int16_t>(-BLOT_FACTOR[i] * danger[i]);
        b.mine_masks |= mask_where(1, 24, [&](int i) { return b.mine[i] == 1; }) << BLOT_HALF;
        for (int i = 1; i <= 24; ++i) {
            const int m = b.mine[i];
            b.points += (m == 1 ? b.blot_cost[i] : 0) + (m >= 2 ? MADE_VALUE[i] : 0);
            b.home += HOME_TERM[i][m < 2 ? m : 2];
            b.pips += m * PIP_WEIGHT[i];
        }
    }
}

template <colour_code Colour>
board_array board_numbering_of(const mover_board& b)
{
    using f = side_frame<Colour>;
    board_array s{};
    for (int i = 0; i <= 25; ++i) {
        f::mine(s, i) = b.mine[i];
        f::theirs(s, i) = b.theirs[i];
        f::hits(s, i) = b.hits[i];
    }
    return s;
}

}  // namespace

void load_view(mover_board& b, const board_array& scratch, colour_code colour, bool scoring)
{
    if (colour == BLACK)
        load_view_of<BLACK>(b, scratch, scoring);
    else
        load_view_of<WHITE>(b, scratch, scoring);
}

board_array board_numbering(const mover_board& b, colour_code colour)
{
    return colour == BLACK ? board_numbering_of<BLACK>(b) : board_numbering_of<WHITE>(b);
}

i16 score_scratch(colour_code colour, const board_array& scratch)
{
    mover_board b;
    load_view(b, scratch, colour);
    return score_position(b);
}
