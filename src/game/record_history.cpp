// The events of a table's history, told to a game record.
#include "game/record_history.h"

#include "engine/game_codes.h"

namespace {

// The score before the game: the score now, less the points of a game won.
game_start_event start_of(const table& t)
{
    const table_state& s = t.state();
    game_start_event e{s.score[code_of(WHITE)], s.score[code_of(BLACK)]};
    if (t.over())
        (winner_of(s.result) == WHITE ? e.white_points : e.black_points) -= s.points_won;
    return e;
}

}  // namespace

void record_history(game_record& g, int number, const table& t)
{
    record_event(g, number, start_of(t));
    const std::vector<table_action>& history = t.history();
    int die1 = 0;
    int die2 = 0;
    colour_code on_roll = WHITE;
    for (const table_action& a : history) {
        switch (a.kind) {
        case action_kind::opening_roll: {
            const colour_code starter = a.die1 > a.die2 ? WHITE : BLACK;
            record_event(g, opening_roll_event{starter, a.die1, a.die2});
            on_roll = starter;
            die1 = a.die1;
            die2 = a.die2;
            break;
        }
        case action_kind::roll:
            die1 = a.die1;
            die2 = a.die2;
            break;
        case action_kind::move:
            if (die1 == 0)
                record_event(g, shut_out_event{a.move.side});
            else
                record_event(g, roll_event{a.move.side, die1, die2, a.move});
            on_roll = opponent(a.move.side);
            break;
        case action_kind::take:
        case action_kind::pass:
            record_event(g, double_event{on_roll});
            record_event(g, answer_event{opponent(on_roll), a.kind == action_kind::take});
            break;
        case action_kind::double_offer:  // told with its answer, as play tells it
        case action_kind::quit:
        case action_kind::set_position:
            break;
        }
    }
    if (t.over())
        record_event(g, win_event{winner_of(t.state().result), t.state().points_won});
}
