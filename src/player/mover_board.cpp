// Loading a board into the mover's view with its evaluation terms.
#include "player/mover_board.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/side_frame.h"

namespace {

// Bit i (0 to 25) set where counts[i] is at least `least` (1 or 2), the
// counts being 0 to 128 (a side has 15 checkers), so that no byte carries
// into the next. Eight points at a time and without a branch on the
// counts, which a search's positions would mispredict: adding 128 - least
// to every byte sets its high bit where the count reaches `least`, and one
// multiply gathers the eight high bits.
std::uint32_t points_holding(const std::int8_t (&counts)[26], int least)
{
    static_assert(std::endian::native == std::endian::little, "the bytes of a word in the order of the points");
    std::uint64_t words[4] = {};
    std::memcpy(words, counts, sizeof counts);
    const std::uint64_t add = 0x0101010101010101ULL * static_cast<std::uint64_t>(128 - least);
    std::uint32_t mask = 0;
    for (int w = 0; w < 4; ++w) {
        const std::uint64_t high = ((words[w] + add) >> 7) & 0x0101010101010101ULL;
        mask |= static_cast<std::uint32_t>((high * 0x0102040810204080ULL) >> 56) << (8 * w);
    }
    return mask;
}

int sum_over(std::uint32_t points, const std::array<int, 26>& value)
{
    int sum = 0;
    for (; points != 0; points &= points - 1)
        sum += value[static_cast<std::size_t>(std::countr_zero(points))];
    return sum;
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
    b.enemy = points_holding(b.theirs, 1) & ~bit(0);
    b.blocked = points_holding(b.theirs, 2) & ON_BOARD;
    b.hit = points_holding(b.hits, 1) & ON_BOARD;
    b.hit_points = points_in(b.hit);
    b.hit_bonus = 15 * sum_over(b.hit, QUARTER);
    const std::uint32_t own = points_holding(b.mine, 1) & (ON_BOARD | bit(0));
    b.mine_masks = own;
    if (scoring) {
        std::copy(BASE_BLOT_COST.begin(), BASE_BLOT_COST.end(), b.blot_cost);
        for (std::uint32_t e = b.enemy; e != 0; e &= e - 1) {
            const auto m = static_cast<std::size_t>(std::countr_zero(e));
            add_costs(b.blot_cost, DANGER_OF[static_cast<std::size_t>(threat_class(b.theirs[m]))][m], 1);
        }
        const std::uint32_t made = points_holding(b.mine, 2) & ON_BOARD;
        const std::uint32_t blots = own & ~made & ON_BOARD;
        b.mine_masks |= std::uint64_t{blots} << BLOT_HALF;
        for (std::uint32_t p = blots; p != 0; p &= p - 1)
            b.points += b.blot_cost[std::countr_zero(p)];
        b.points += sum_over(made, MADE_VALUE);
        // The home scan: -3 for a blot, 5 for a point made, on 17 to 24.
        b.home = HOME_TERM[LAST_EIGHT_FIRST][1] * points_in(blots & LAST_EIGHT) +
                 HOME_TERM[LAST_EIGHT_FIRST][2] * points_in(made & LAST_EIGHT);
        for (int i = 1; i <= 24; ++i)
            b.pips += b.mine[i] * PIP_WEIGHT[i];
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
