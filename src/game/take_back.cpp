// Take-backs on the table, and the events of what stands.
#include "game/take_back.h"

#include "engine/position_id.h"

bool is_decision_of(const table& t, std::size_t k, colour_code person)
{
    const table_action& a = t.history()[k];
    const colour_code on_roll = t.state_before(k).on_roll;
    switch (a.kind) {
    case action_kind::roll:
        return on_roll == person && a.die1 != 0 && (k == 0 || t.history()[k - 1].kind != action_kind::take);
    case action_kind::double_offer:
        return on_roll == person;
    case action_kind::move:
        return on_roll == person && a.move.count > 0;
    case action_kind::take:
    case action_kind::pass:
        return on_roll != person;
    default:
        return false;
    }
}

bool take_back(table& t, colour_code person)
{
    const std::vector<table_action>& history = t.history();
    std::size_t k = history.size();
    while (k > 0 && history[k - 1].kind != action_kind::set_position && !is_decision_of(t, k - 1, person))
        --k;
    if (k == 0 || history[k - 1].kind == action_kind::set_position)
        return false;
    while (history.size() >= k)
        t.undo();
    return true;
}

namespace {

template <typename Event>
void tell(const std::function<void(const Event&)>& hook, const Event& event)
{
    if (hook)
        hook(event);
}

}  // namespace

void tell_history(const table& t, const game_hooks& hooks)
{
    const std::vector<table_action>& history = t.history();
    for (std::size_t k = 0; k < history.size(); ++k) {
        const table_action& a = history[k];
        const table_state& before = t.state_before(k);
        switch (a.kind) {
        case action_kind::opening_roll: {
            const table_state& after = k + 1 < history.size() ? t.state_before(k + 1) : t.state();
            tell(hooks.opening_rolled, opening_roll_event{after.on_roll, a.die1, a.die2});
            break;
        }
        case action_kind::move:
            if (before.die1 == 0)
                tell(hooks.shut_out, shut_out_event{before.on_roll});
            else
                tell(hooks.rolled, roll_event{before.on_roll, before.die1, before.die2, a.move});
            break;
        case action_kind::take:
        case action_kind::pass:
            tell(hooks.doubled, double_event{before.on_roll});
            tell(hooks.answered, answer_event{opponent(before.on_roll), a.kind == action_kind::take});
            break;
        case action_kind::set_position:
            tell(hooks.loaded, load_event{position_id(t.position_set_by(a), a.side)});
            break;
        default:
            break;
        }
    }
}
