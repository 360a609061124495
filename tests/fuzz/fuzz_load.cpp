// Feeds arbitrary lines to the "load" command through scripted input, hands
// a position it loads to the table as the game does, and checks that
// whatever was typed, the position in play afterwards is the one before
// (always when the input ended in the middle of the load) or one the rest
// of the program can play on: no negative count, no side above fifteen
// checkers or without any, every checker on its own colour's points, no
// point held by both, and a side that can move with some roll.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/board.h"
#include "engine/table.h"
#include "player/search.h"
#include "screen/console.h"
#include "screen/console_testing.h"
#include "ui/command.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool some_side_can_move(const board_array& b)
{
    for (const colour_code colour : {WHITE, BLACK})
        for (int die1 = 1; die1 <= 6; ++die1)
            for (int die2 = die1; die2 <= 6; ++die2)
                if (count_dice(b, colour, die1, die2) > 0)
                    return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const cube_owner_code owners[] = {CUBE_WHITE, CUBE_BLACK, CUBE_CENTRED};
    static const int cube_values[] = {1, 2, 4, 8, 16, 32, 64};
    table_state start;
    start.points = starting_position();
    start.on_roll = (data[0] & 1) != 0 ? BLACK : WHITE;
    const bool flip = ((data[0] >> 1) & 1) != 0;
    start.cube_owner = owners[(data[0] >> 2) % 3];
    start.cube_value = cube_values[(data[0] >> 4) % 7];
    start.die1 = 3;
    start.die2 = 4;
    start.first_turn = false;
    use_scripted_input(reinterpret_cast<const char*>(data + 1), false, size - 1);
    reset_screen();
    table game(start);

    command_buffer typed_line;
    std::snprintf(typed_line, sizeof typed_line, "load");
    int debug_level = 0;
    bool tutor_on = false;
    turn_context c{typed_line, game, game.dice(), flip, debug_level, tutor_on};
    // The end of the input ends the load where it is, as it ends the run.
    bool ended = false;
    try {
        const command_result result = do_command(c);
        check(result == command_result::ask_again || result == command_result::loaded);
        // The game takes a position loaded, as it does after the command.
        if (result == command_result::loaded && c.loaded != game.position())
            game.set_position(c.loaded, game.state().on_roll);
    } catch (const end_of_input&) {
        ended = true;
    }

    const table_state& now = game.state();
    const board_array& b = now.points;
    check(!ended || b == start.points);
    int white_total = 0;
    int black_total = 0;
    for (int p = 0; p < BOARD_POINTS; ++p) {
        check(b[p].white >= 0 && b[p].black >= 0 && b[p].hits == 0);
        check(b[p].white == 0 || b[p].black == 0);
        white_total += b[p].white;
        black_total += b[p].black;
    }
    check(b[0].white == 0 && b[25].black == 0);
    check(white_total >= 1 && white_total <= 15 && black_total >= 1 && black_total <= 15);
    check(some_side_can_move(b));
    check(now.result == GAME_GOES_ON && now.cube_owner == start.cube_owner && now.cube_value == start.cube_value);
    check(now.on_roll == start.on_roll && now.die1 == 3 && now.die2 == 4);
    check(ended || typed_line[0] == '\0');
    return 0;
}
