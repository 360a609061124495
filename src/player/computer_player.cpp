// The classic player, and a player of a level.
#include "player/computer_player.h"

#include "player/book.h"
#include "player/candidate_walk.h"
#include "player/cube.h"
#include "player/net_lookahead.h"
#include "player/net_player.h"

checker_move classic_player::choose_move(const board_array& position, colour_code colour, int die1, int die2,
                                         int count, bool first_turn, char* text, const search_hooks& hooks)
{
    if (first_turn) {
        write_book_move(die1, die2, colour, text);  // read by the game as a typed move is; an empty text is no move
        return checker_move{colour, 0, {}};
    }
    return classic_search(position, colour, die1, die2, count, text, hooks);
}

bool classic_player::wants_double(const board_array& position, colour_code colour, cube_owner_code cube_owner,
                                  int cube_value, const match_context& match)
{
    return !match.crawford && want_double(position, colour, cube_owner, cube_value);
}

bool classic_player::takes_double(const board_array& position, colour_code colour, int, const match_context&)
{
    return take_double(position, colour);
}

void classic_player::walk(const board_array& position, colour_code colour, int die1, int die2, int count,
                          candidate_collector& collector)
{
    evaluation_scorer scorer;
    collector_reference reference{collector};
    walk_candidates(position, colour, die1, die2, count, scorer, reference, search_hooks{});
}

std::unique_ptr<computer_player> make_player(computer_level level)
{
    if (level == computer_level::network)
        return std::make_unique<network_player>();
    if (level == computer_level::lookahead)
        return std::make_unique<lookahead_player>();
    return std::make_unique<classic_player>();
}
