// The tools' games: the game's loop with the tool's dice and players.
#include "toolkit/tool_game.h"

#include "player/move_text.h"
#include "player/net_cube.h"
#include "screen/console.h"

namespace {

// A seat's player lent to the run's settings, which do not own it.
std::shared_ptr<computer_player> lent(computer_player& player)
{
    return std::shared_ptr<computer_player>(std::shared_ptr<computer_player>{}, &player);
}

// The chances of `side`, on roll on `b`, looked at one roll ahead: for each
// of the 21 rolls the network's outputs after the move it would play,
// weighted by the roll's chances (a finished game counts its result).
net_outputs outputs_before_roll(const net_weights& w, position_finder& finder, const board_array& b, colour_code side)
{
    net_outputs sum{};
    for (int die1 = 1; die1 <= 6; ++die1) {
        for (int die2 = die1; die2 <= 6; ++die2) {
            const net_choice c = choose_by_net(w, finder.find(b, side, die1, die2), side);
            const net_outputs o = c.finished ? final_outputs(*c.position, side) : other_side_view(c.after);
            const float weight = die1 == die2 ? 1.0f : 2.0f;
            for (int k = 0; k < NET_OUTPUTS; ++k)
                sum[k] += weight * o[k];
        }
    }
    for (float& v : sum)
        v /= 36.0f;
    return sum;
}

}  // namespace

table tool_game(computer_player& white, computer_player& black, net_rng& dice, const game_hooks& hooks,
                const run_totals& totals)
{
    const screen_switched_off silent;
    run_settings seats{0, true, true, false};
    seats.white_player = lent(white);
    seats.black_player = lent(black);
    table end = play(seats, totals, die_source{[&dice] { return dice.die(); }}, hooks);
    if (hooks.won)
        hooks.won(win_event{winner_of(end.state().result), end.state().points_won});
    return end;
}

int points_for_black(const table& end)
{
    const table_state& s = end.state();
    return winner_of(s.result) == BLACK ? s.points_won : -s.points_won;
}

checker_move weights_player::choose_move(const board_array& position, colour_code colour, int die1, int die2, int,
                                         bool, char* text, const search_hooks&)
{
    const reachable_positions& r = finder_.find(position, colour, die1, die2);
    const net_choice c = choose_by_net(weights_, r, colour);
    if (learning_ != nullptr) {
        const net_outputs target = c.finished ? final_outputs(*c.position, colour) : other_side_view(c.after);
        td_update(*learning_, encode(net_position_of(position, colour)), target, alpha_);
    }
    const step_list& steps = r.moves[static_cast<std::size_t>(c.position - r.positions.data())];
    checker_move m{colour, r.dice_used, {}};
    for (int k = 0; k < r.dice_used; ++k)
        m.steps[static_cast<std::size_t>(k)] = checker_step{steps.start[k], steps.die[k], false};
    write_move_text(steps.start, steps.die, r.dice_used, text);
    return m;
}

void weights_player::learn_from_no_move(const board_array& position, colour_code side)
{
    if (learning_ == nullptr)
        return;
    const net_outputs after = evaluate(weights_, net_position_of(position, opponent(side)));
    td_update(*learning_, encode(net_position_of(position, side)), other_side_view(after), alpha_);
}

net_outputs weights_player::chances(const board_array& position, colour_code on_roll)
{
    if (cube_ == tool_cube::one_roll_ahead)
        return outputs_before_roll(weights_, finder_, position, on_roll);
    return evaluate(weights_, net_position_of(position, on_roll));
}

bool weights_player::wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                                  int cube_value, const match_context&)
{
    if (cube_ == tool_cube::none || !may_double(colour, cube_owner, cube_value))
        return false;
    return net_should_double(chances(position, colour), cube_owner == cube_owned_by(colour));
}

bool weights_player::takes_double(const board_array& position, colour_code colour, int, const match_context&)
{
    return cube_ == tool_cube::none || net_should_take(chances(position, opponent(colour)));
}
