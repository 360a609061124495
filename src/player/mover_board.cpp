// Loading a board into the mover's view with its evaluation terms.
#include "player/mover_board.h"

#include <bit>

#include "engine/side_frame.h"

namespace {

template <colour_code Colour>
void load_view_of(mover_board& b, const board_array& s, bool scoring)
{
    using f = side_frame<Colour>;
    using namespace mover_detail;
    b = mover_board{};
    for (int i = 0; i <= 25; ++i) {
        b.theirs[i] = static_cast<std::int8_t>(f::theirs(s, i));
        b.hits[i] = static_cast<std::int8_t>(f::hits(s, i));
        if (i == 0)
            continue;
        if (b.theirs[i] != 0)
            b.enemy |= bit(i);
        if (b.theirs[i] >= 2 && i <= 24)
            b.blocked |= bit(i);
        if (b.hits[i] != 0 && i <= 24) {
            b.hit |= bit(i);
            ++b.hit_points;
            b.hit_bonus += 15 * QUARTER[i];
        }
    }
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
    }
    b.mine[25] = static_cast<std::int8_t>(f::mine(s, 25));  // never walked: kept for board_numbering
    for (int i = 0; i <= 24; ++i) {
        const int m = f::mine(s, i);
        b.mine[i] = static_cast<std::int8_t>(m);
        if (m != 0)
            b.mine_masks |= std::uint64_t{1} << i;
        if (i == 0 || !scoring)
            continue;
        if (m == 1)
            b.mine_masks |= std::uint64_t{1} << (i + BLOT_HALF);
        b.points += m == 1 ? b.blot_cost[i] : m >= 2 ? MADE_VALUE[i] : 0;
        b.home += HOME_TERM[i][m < 2 ? m : 2];
        b.pips += m * PIP_WEIGHT[i];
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
