// The level-2 player: the move search's walk with the network as its scorer,
// and the choice between the levels.
#include "player/net_player.h"

#include <cstdint>

#include "player/book.h"
#include "player/candidate_walk.h"
#include "player/cube.h"
#include "player/net.h"
#include "player/net_cube.h"
#include "player/position_table.h"

namespace {

computer_level level = computer_level::classic;
int positions_scored = 0;

// Scores are the mover's cubeless equity in ten-thousandths of a point,
// rounded toward zero to an integer.
constexpr float SCORE_SCALE = 10000.0f;

// The positions a search has scored, so that a position reached by several
// moves is scored once; far more slots than the distinct positions of any
// roll (a few hundred). Made by the first level-2 search: its 196 KB are
// not filled at the start of a run that never needs them.
position_table<int>& scores()
{
    static position_table<int> table(1u << 13);
    return table;
}

// The position after a candidate, seen by the side on roll next: the
// opponent, whose point j is the mover's 25 - j and whose bar holds the
// blots just hit.
net_position next_view(const mover_board& b)
{
    net_position p{};
    int hit = 0;
    for (int i = 1; i <= 24; ++i) {
        p.on_roll[25 - i] = b.theirs[i];
        hit += b.hits[i];
    }
    p.on_roll[0] = static_cast<std::int8_t>(b.theirs[25] + hit);
    for (int i = 0; i <= 24; ++i)
        p.other[i] = b.mine[i];
    return p;
}

struct net_scorer {
    using score = int;
    static constexpr bool SCORES_QUIET_STEPS = false;
    struct node {};

    node before_last_steps(const mover_board&) const { return {}; }
    score after_quiet_step(const mover_board&, const node&, int, int) const { return 0; }

    score position(const mover_board& b)
    {
        const position_key key = position_key_of([&](int i) { return b.mine[i]; }, b.hit);
        score s;
        if (scores().find(key, s))
            return s;
        s = score_of(next_view(b));
        scores().add(key, s);
        ++positions_scored;
        return s;
    }

    static score score_of(const net_position& next)
    {
        int mover_left = 0;
        for (const std::int8_t n : next.other)
            mover_left += n;
        if (mover_left == 0)  // the mover has won
            return win_points(next.on_roll) * static_cast<int>(SCORE_SCALE);
        const float equity = -cubeless_equity(evaluate(shipped_weights(), next));
        return static_cast<score>(equity * SCORE_SCALE);
    }
};

}  // namespace

void set_computer_level(computer_level l) { level = l; }
computer_level current_computer_level() { return level; }

checker_move net_search(const board_array& position, colour_code colour, int die1, int die2, int count, char* text,
                        const search_hooks& hooks)
{
    scores().clear();
    positions_scored = 0;
    net_scorer scorer;
    return choose_first_best(position, colour, die1, die2, count, scorer, text, hooks);
}

namespace {

// The walk's collector interface over a candidate_collector.
struct collector_reference {
    candidate_collector& target;
    bool wants(int score) const { return target.wants(score); }
    void keep(const int* starts, const int* dice, int length, int score) { target.keep(starts, dice, length, score); }
};

}  // namespace

void net_walk(const board_array& position, colour_code colour, int die1, int die2, int count,
              candidate_collector& collector)
{
    scores().clear();
    positions_scored = 0;
    net_scorer scorer;
    collector_reference reference{collector};
    walk_candidates(position, colour, die1, die2, count, scorer, reference, search_hooks{});
}

int net_positions_scored() { return positions_scored; }

checker_move level_choose_move(computer_level at, const board_array& position, colour_code colour, int die1,
                               int die2, int count, bool first_turn, char* text, const search_hooks& hooks)
{
    if (at == computer_level::network)
        return net_search(position, colour, die1, die2, count, text, hooks);
    if (first_turn) {
        first(die1, die2, colour, text);  // read by the game as a typed move is; an empty text is no move
        return checker_move{colour, 0, {}};
    }
    return classic_search(position, colour, die1, die2, count, text, hooks);
}

bool level_wants_double(computer_level at, const board_array& position, colour_code colour,
                        cube_owner_code cube_owner, int cube_value)
{
    return at == computer_level::network ? net_want_double(position, colour, cube_owner, cube_value)
                                         : want_double(position, colour, cube_owner, cube_value);
}

bool level_takes_double(computer_level at, const board_array& position, colour_code colour)
{
    return at == computer_level::network ? net_take_double(position, colour) : take_double(position, colour);
}

checker_move computer_choose_move(const board_array& position, colour_code colour, int die1, int die2, int count,
                                  bool first_turn, char* text, const search_hooks& hooks)
{
    return level_choose_move(level, position, colour, die1, die2, count, first_turn, text, hooks);
}

bool computer_wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                           int cube_value)
{
    return level_wants_double(level, position, colour, cube_owner, cube_value);
}

bool computer_takes_double(const board_array& position, colour_code colour)
{
    return level_takes_double(level, position, colour);
}
