// The judge: the network's walk of a roll's moves with a collector that
// keeps the best few positions, the network's chances of each, and the
// network's cube model read as advice.
#include "player/judge.h"

#include <algorithm>

#include "player/candidate_walk.h"
#include "player/computer_player.h"
#include "player/move_walk.h"
#include "player/net_cube.h"
#include "player/net_match_cube.h"
#include "player/net_player.h"

namespace {

// The move played on a copy of the position, its hits on the bar.
board_array after_move(const board_array& before, checker_move& m)
{
    board_array after = before;
    play_move(after, m);
    return after;
}

struct kept_move {
    checker_move move;
    board_array after;
    int score;
};

// Keeps the best candidates that lead to different positions, by the
// network player's score. Only a greater score goes before an equal one,
// so among equal scores the candidate reached first stays first, as with
// the player's own choice.
struct best_few final : candidate_collector {
    best_few(const board_array& p, colour_code c) : position(p), colour(c) {}

    const board_array& position;
    colour_code colour;
    kept_move kept[JUDGED_MOVES]{};
    int count = 0;

    bool wants(int score) const override { return count < JUDGED_MOVES || score > kept[count - 1].score; }

    void keep(const int* starts, const int* dice, int length, int score) override
    {
        kept_move move{move_of(colour, starts, dice, length), {}, score};
        move.after = after_move(position, move.move);
        for (int k = 0; k < count; ++k)
            if (kept[k].after == move.after)
                return;  // reached before, by steps in another order
        int at = count < JUDGED_MOVES ? count : JUDGED_MOVES - 1;
        for (; at > 0 && kept[at - 1].score < score; --at)
            kept[at] = kept[at - 1];
        kept[at] = move;
        count = std::min(count + 1, JUDGED_MOVES);
    }
};

net_outputs certain_win(int points)
{
    net_outputs o{};
    o[WIN] = 1.0f;
    o[WIN_GAMMON] = points >= 2 ? 1.0f : 0.0f;
    o[WIN_BACKGAMMON] = points >= 3 ? 1.0f : 0.0f;
    return o;
}

}  // namespace

judged_position judge_after_move(const board_array& after, colour_code mover)
{
    const net_position next = net_position_of(after, opponent(mover));
    judged_position j;
    j.chances = checkers_on_board(after, mover) == 0 ? certain_win(win_points(next.on_roll))
                                                      : other_side_view(evaluate(shipped_weights(), next));
    j.equity = cubeless_equity(j.chances);
    return j;
}

judged_moves best_judged_moves(const board_array& position, colour_code colour, int die1, int die2)
{
    judged_moves list;
    const int count = count_dice(position, colour, die1, die2);
    if (count == 0)
        return list;
    best_few collector(position, colour);
    network_player player;  // level 2's walk and scores, its table of scores made for this walk alone
    player.walk(position, colour, die1, die2, count, collector);
    for (int k = 0; k < collector.count; ++k) {
        const kept_move& m = collector.kept[k];
        list.moves[k] = judged_move{m.move, judge_after_move(m.after, colour)};
    }
    list.count = collector.count;
    return list;
}

cube_figures judge_cube(const table_state& s)
{
    cube_figures f;
    f.chances = evaluate(shipped_weights(), net_position_of(s.points, s.on_roll));
    const bool owns = s.cube_owner == cube_owned_by(s.on_roll);
    const cube_place now = owns ? cube_place::MINE : s.cube_owner == CUBE_CENTRED ? cube_place::CENTRED
                                                                                 : cube_place::THEIRS;
    const match_context match = match_context_of(s);
    if (match.money()) {
        f.no_double = cubeful_equity(f.chances, now);
        f.double_take = 2.0f * cubeful_equity(f.chances, cube_place::THEIRS);
        f.double_pass = 1.0f;
        return f;
    }
    // In a match, the chances of winning it, shown as gnubg shows them (EMG):
    // a single game won at the cube's value is +1, one lost is -1.
    const match_cube_chances c = net_match_cube_chances(f.chances, match, s.on_roll, s.cube_value, now);
    const double scale = c.double_pass - c.single_loss;
    const auto emg = [&](double chances) { return static_cast<float>(2.0 * (chances - c.single_loss) / scale - 1.0); };
    f.no_double = emg(c.no_double);
    f.double_take = emg(c.double_take);
    f.double_pass = emg(c.double_pass);
    f.cash = c.double_take >= c.double_pass &&
             net_match_double_verdict(f.chances, match, s.on_roll, s.cube_value, now == cube_place::MINE) ==
                 double_verdict::double_it;
    return f;
}

bool take_is_right(const cube_figures& f) { return f.double_take <= f.double_pass; }

float double_equity(const cube_figures& f) { return std::min(f.double_take, f.double_pass); }

cube_advice advice_of(const cube_figures& f)
{
    if (double_equity(f) > f.no_double)
        return take_is_right(f) ? cube_advice::double_take : cube_advice::double_pass;
    if (f.cash)
        return cube_advice::double_pass;
    return f.double_take > f.double_pass ? cube_advice::too_good : cube_advice::no_double;
}

float choice_equity(const cube_figures& f, cube_choice choice)
{
    switch (choice) {
    case cube_choice::double_it:
        return double_equity(f);
    case cube_choice::take:
        return -f.double_take;
    case cube_choice::pass:
        return -f.double_pass;
    default:
        return f.no_double;
    }
}

cube_choice best_cube_choice(const cube_figures& f, bool answering)
{
    if (answering)
        return take_is_right(f) ? cube_choice::take : cube_choice::pass;
    return double_equity(f) > f.no_double ? cube_choice::double_it : cube_choice::no_double;
}

error_mark mark_of(float loss)
{
    if (loss >= VERY_BAD_LOSS)
        return error_mark::very_bad;
    if (loss >= BAD_LOSS)
        return error_mark::bad;
    return loss >= DOUBTFUL_LOSS ? error_mark::doubtful : error_mark::none;
}
