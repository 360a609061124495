#include "player/mover_board.h"

#include "engine/side_frame.h"

namespace {

// One enemy count's weight at a distance: one full, two half, more double.
int threat(int count, int distance)
{
    const int h = hit_chances[distance];
    return count == 0 ? 0 : count == 1 ? h : count == 2 ? h / 2 : 2 * h;
}

template <i16 Colour>
void load_view(mover_board& b, const board_array& s)
{
    using f = side_frame<Colour>;
    using namespace mover_detail;
    b = mover_board{};
    for (int i = 0; i <= 25; ++i) {
        b.theirs[i] = static_cast<std::int8_t>(f::theirs(s, i));
        b.hits[i] = static_cast<std::int8_t>(f::hits(s, i));
        if (b.theirs[i] != 0 && i >= 1)
            b.enemy |= bit(i);
        if (b.theirs[i] >= 2 && i >= 1 && i <= 24)
            b.blocked |= bit(i);
        if (b.hits[i] != 0 && i >= 1 && i <= 24) {
            b.hit |= bit(i);
            b.hit_bonus += 15 * quarter(i);
        }
    }
    for (int i = 1; i <= 24; ++i) {
        int d = i - 7;
        for (int m = i + 1; m <= 25 && m <= i + 11; ++m)
            d += threat(b.theirs[m], m - i);
        b.danger[i] = static_cast<std::int16_t>(d);
    }
    // Our checkers arrive one by one, which builds every term.
    for (int i = 0; i <= 24; ++i)
        change_mine(b, i, f::mine(s, i));
}

}  // namespace

void load_black_view(mover_board& b, const board_array& scratch) { load_view<BLACK>(b, scratch); }
void load_white_view(mover_board& b, const board_array& scratch) { load_view<WHITE>(b, scratch); }
