// The level-2 player: the move search's walk with the network as its scorer.
#include "player/net_player.h"

#include <cstdint>

#include "player/candidate_walk.h"
#include "player/net.h"
#include "player/net_cube.h"
#include "player/net_match_cube.h"

namespace {

// Scores are the mover's cubeless equity in ten-thousandths of a point,
// rounded toward zero to an integer.
constexpr float SCORE_SCALE = 10000.0f;

constexpr std::size_t SCORE_SLOTS = 1u << 13;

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

}  // namespace

// The network as the walk's scorer, with the player's table of the
// positions scored so far.
struct net_scorer {
    network_player& player;

    using score = int;
    static constexpr bool SCORES_QUIET_STEPS = false;
    struct node {};

    node before_last_steps(const mover_board&) const { return {}; }
    score after_quiet_step(const mover_board&, const node&, int, int) const { return 0; }

    score position(const mover_board& b)
    {
        const position_key key = position_key_of([&](int i) { return b.mine[i]; }, b.hit);
        score s;
        if (player.scores_.find(key, s))
            return s;
        s = score_of(next_view(b));
        player.scores_.add(key, s);
        ++player.positions_scored_;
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

network_player::network_player() : scores_(SCORE_SLOTS) {}

checker_move network_player::choose_move(const board_array& position, colour_code colour, int die1, int die2,
                                         int count, bool, char* text, const search_hooks& hooks)
{
    scores_.clear();
    positions_scored_ = 0;
    net_scorer scorer{*this};
    return choose_first_best(position, colour, die1, die2, count, scorer, text, hooks);
}

void network_player::walk(const board_array& position, colour_code colour, int die1, int die2, int count,
                          candidate_collector& collector)
{
    scores_.clear();
    positions_scored_ = 0;
    net_scorer scorer{*this};
    collector_reference reference{collector};
    walk_candidates(position, colour, die1, die2, count, scorer, reference, search_hooks{});
}

bool network_player::wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                                  int cube_value, const match_context& match)
{
    if (match.money())
        return net_want_double(position, colour, cube_owner, cube_value);
    if (!may_double(colour, cube_owner, cube_value))
        return false;
    const net_outputs chances = evaluate(shipped_weights(), net_position_of(position, colour));
    return net_match_double_verdict(chances, match, colour, cube_value, cube_owner == cube_owned_by(colour)) ==
           double_verdict::double_it;
}

bool network_player::takes_double(const board_array& position, colour_code colour, int cube_value,
                                  const match_context& match)
{
    if (match.money())
        return net_take_double(position, colour);
    const net_outputs doubler_chances = evaluate(shipped_weights(), net_position_of(position, opponent(colour)));
    return net_match_should_take(doubler_chances, match, colour, cube_value);
}
