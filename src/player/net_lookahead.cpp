// The level-3 player: level 2's ranking of a roll's moves, then one ply of
// lookahead over the best few with level 2 playing the opponent's replies.
#include "player/net_lookahead.h"

#include <algorithm>

#include "engine/table.h"
#include "player/candidate_walk.h"
#include "player/judge.h"
#include "player/move_walk.h"
#include "player/net_cube.h"
#include "player/net_match_cube.h"

namespace {

// Equities as scores: ten-thousandths of a point, as level 2 scores.
constexpr float SCORE_SCALE = 10000.0f;

board_array after_move(const board_array& before, checker_move m)
{
    board_array after = before;
    play_move(after, m);
    return after;
}

// The roller's chances after level 2's move for one roll.
net_outputs after_best_move(const board_array& position, colour_code roller, int die1, int die2,
                            network_player& replies)
{
    const int count = count_dice(position, roller, die1, die2);
    if (count == 0)
        return judge_after_move(position, roller).chances;
    char text[MOVE_TEXT_SIZE];
    const checker_move m = replies.choose_move(position, roller, die1, die2, count, false, text);
    return judge_after_move(after_move(position, m), roller).chances;
}

// Every candidate of the walk, as it comes.
template <typename Candidate>
struct gather final : candidate_collector {
    std::vector<Candidate>& out;
    colour_code colour;

    gather(std::vector<Candidate>& o, colour_code c) : out(o), colour(c) {}
    bool wants(int) const override { return true; }
    void keep(const int* starts, const int* dice, int length, int score) override
    {
        out.push_back(Candidate{move_of(colour, starts, dice, length), score});
    }
};

// The first of the best (candidate_walk.h) behind the collector interface.
struct first_best_collector final : candidate_collector {
    first_best<int> best;
    bool wants(int score) const override { return best.wants(score); }
    void keep(const int* starts, const int* dice, int length, int score) override
    {
        best.keep(starts, dice, length, score);
    }
};

}  // namespace

lookahead_player::lookahead_player(lookahead_filter filter) : filter_(filter)
{
    filter_.candidates = std::clamp(filter_.candidates, 1, LOOKAHEAD_MOST_CANDIDATES);
}

net_outputs one_ply_chances(const board_array& position, colour_code roller, network_player& replies)
{
    net_outputs sum{};
    for (int die1 = 1; die1 <= 6; ++die1)
        for (int die2 = die1; die2 <= 6; ++die2) {
            const float weight = die1 == die2 ? 1.0f : 2.0f;
            const net_outputs o = after_best_move(position, roller, die1, die2, replies);
            for (int k = 0; k < NET_OUTPUTS; ++k)
                sum[static_cast<std::size_t>(k)] += weight * o[static_cast<std::size_t>(k)];
        }
    for (float& s : sum)
        s /= 36.0f;
    return sum;
}

void lookahead_player::walk(const board_array& position, colour_code colour, int die1, int die2, int count,
                            candidate_collector& collector)
{
    candidates_.clear();
    gather<candidate> all(candidates_, colour);
    network_.walk(position, colour, die1, die2, count, all);
    shortlisted_ = 0;
    if (candidates_.empty())
        return;

    // Level 2's ranking; among equal scores the walk's order.
    order_.resize(candidates_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int>(i);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return candidates_[static_cast<std::size_t>(a)].score > candidates_[static_cast<std::size_t>(b)].score;
    });

    // The shortlist: distinct positions, the best first.
    const int floor = candidates_[static_cast<std::size_t>(order_[0])].score -
                      static_cast<int>(filter_.window * SCORE_SCALE);
    std::vector<bool> listed(candidates_.size(), false);
    board_array kept[LOOKAHEAD_MOST_CANDIDATES];
    int deeper[LOOKAHEAD_MOST_CANDIDATES];
    for (const int i : order_) {
        const candidate& c = candidates_[static_cast<std::size_t>(i)];
        if (shortlisted_ == filter_.candidates || c.score < floor)
            break;
        const board_array after = after_move(position, c.move);
        if (std::find(kept, kept + shortlisted_, after) != kept + shortlisted_)
            continue;  // reached before, by steps in another order
        listed[static_cast<std::size_t>(i)] = true;
        kept[shortlisted_] = after;
        // A move that bears off the last checker is worth its points, certain.
        deeper[shortlisted_] =
            checkers_on_board(after, colour) == 0
                ? c.score
                : static_cast<int>(-cubeless_equity(one_ply_chances(after, opponent(colour), network_)) *
                                   SCORE_SCALE);
        ++shortlisted_;
    }

    auto hand = [&](const checker_move& m, int score) {
        if (!collector.wants(score))
            return;
        int starts[MAX_MOVE_STEPS];
        int dice[MAX_MOVE_STEPS];
        for (int s = 0; s < m.count; ++s) {
            starts[s] = m.steps[static_cast<std::size_t>(s)].from;
            dice[s] = m.steps[static_cast<std::size_t>(s)].die;
        }
        collector.keep(starts, dice, m.count, score);
    };
    int k = 0;
    for (const int i : order_)
        if (listed[static_cast<std::size_t>(i)])
            hand(candidates_[static_cast<std::size_t>(i)].move, deeper[k++]);
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (!listed[i])
            hand(candidates_[i].move, candidates_[i].score - LOOKAHEAD_BELOW);
}

checker_move lookahead_player::choose_move(const board_array& position, colour_code colour, int die1, int die2,
                                           int count, bool, char* text, const search_hooks& hooks)
{
    first_best_collector collector;
    walk(position, colour, die1, die2, count, collector);
    return report_choice(collector.best, position, colour, die1, die2, count, text, hooks);
}

bool lookahead_player::wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                                    int cube_value, const match_context& match)
{
    if (!may_double(colour, cube_owner, cube_value))
        return false;
    const net_outputs chances = one_ply_chances(position, colour, network_);
    const bool owns = cube_owner == cube_owned_by(colour);
    if (match.money())
        return net_should_double(chances, owns);
    return net_match_double_verdict(chances, match, colour, cube_value, owns) == double_verdict::double_it;
}

bool lookahead_player::takes_double(const board_array& position, colour_code colour, int cube_value,
                                    const match_context& match)
{
    const net_outputs doubler_chances = one_ply_chances(position, opponent(colour), network_);
    if (match.money())
        return net_should_take(doubler_chances);
    return net_match_should_take(doubler_chances, match, colour, cube_value);
}
