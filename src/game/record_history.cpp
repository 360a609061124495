// The events of a table's history, told to a game record.
#include "game/record_history.h"

#include "engine/game_codes.h"
#include "game/recorder.h"
#include "game/take_back.h"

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
    tell_history(t, turn_event_hooks(g, [](record_step) {}));
    if (t.over())
        record_event(g, win_event{winner_of(t.state().result), t.state().points_won});
}
