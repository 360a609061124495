// The cube exchange, on the table and on the screen.
#include "game/cube_exchange.h"

#include "ui/board_display.h"
#include "ui/cube_dialogue.h"
#include "ui/pace.h"

// Null means that the double is allowed; offer_double tests the pointer for just that.
const char* why_no_double(const table_state& s)
{
    switch (double_bar_of(s)) {
    case double_bar::crawford_game:
        return "Nobody may double in the Crawford game.";
    case double_bar::cube_at_limit:
        return "The doubling cube only goes up to 64.";
    case double_bar::not_in_control:
        return "You do not have control of the doubling cube.";
    case double_bar::none:
        break;
    }
    return nullptr;
}

// A refused double adds no action to the table. Otherwise the offer is applied first, and the
// answer follows at once.
double_outcome offer_double(table& t, computer_player* answering_player, bool flip, run_view& view)
{
    const table_state& s = t.state();
    const colour_code doubler = s.on_roll;
    if (const char* why = why_no_double(s)) {
        show_double_refused(doubler, why);
        return double_outcome::refused;
    }
    show_double_offer(doubler);
    t.apply(table_action::of(action_kind::double_offer));
    return answer_double(t, answering_player, flip, view);
}

double_outcome answer_double(table& t, computer_player* answering_player, bool flip, run_view& view)
{
    const table_state& s = t.state();
    // The offer leaves on_roll with the doubler, so the side to answer is its opponent.
    const colour_code answering = opponent(s.on_roll);
    // Without a computer player the answer is asked of a human. The cube value passed is the one
    // before the double: 2 when a take would make it 4.
    const bool accepted = answering_player != nullptr
                              ? answering_player->takes_double(s.points, answering, s.cube_value, match_context_of(s))
                              : human_accepts(s, view);
    show_double_answer(accepted);
    t.apply(table_action::of(accepted ? action_kind::take : action_kind::pass));
    // `s` refers to the table's live state, so after the take it already gives the doubled cube
    // and its new owner.
    if (accepted)
        draw_cube(s.cube_owner, s.cube_value, flip);
    view.pace.hold(pace_moment::double_answer);
    return accepted ? double_outcome::taken : double_outcome::passed;
}
