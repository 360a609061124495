// Feeds arbitrary lines to the "load" command through scripted input and
// checks that whatever was typed, the position in play afterwards is the
// one before (always when the input ended in the middle of the load) or one
// the rest of the program can play on: no negative count, no side above
// fifteen checkers or without any, every checker on its own colour's
// points, no point held by both, and a side that can move with some roll.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/board.h"
#include "player/search.h"
#include "screen/console.h"
#include "ui/command.h"
#include "ui/settings.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool some_side_can_move()
{
    for (const colour_code colour : {WHITE, BLACK})
        for (int die1 = 1; die1 <= 6; ++die1)
            for (int die2 = die1; die2 <= 6; ++die2)
                if (count_dice(board, colour, die1, die2) > 0)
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
    const colour_code mover = (data[0] & 1) != 0 ? BLACK : WHITE;
    const bool flip = ((data[0] >> 1) & 1) != 0;
    const cube_owner_code owner = owners[(data[0] >> 2) % 3];
    const int value = cube_values[(data[0] >> 4) % 7];
    use_scripted_input(reinterpret_cast<const char*>(data + 1), false, size - 1);
    reset_screen();
    const switches_scope switches;
    const board_array in_play = starting_position();
    board = in_play;

    command_buffer pre_command;
    std::snprintf(pre_command, sizeof pre_command, "load");
    cube_owner_code cube_owner = owner;
    int cube_value = value;
    game_result_code game_result = GAME_GOES_ON;
    int die1 = 3;
    int die2 = 4;
    turn_context c{.pre_command = pre_command, .cube_owner = cube_owner, .cube_value = cube_value,
                   .flip_display = flip, .turn = mover, .game_result = game_result, .die1 = die1, .die2 = die2,
                   .black_is_computer = false, .white_is_computer = false};
    // The end of the input ends the load where it is, as it ends the run.
    bool ended = false;
    try {
        check(do_command(c) == command_result::ask_again);
    } catch (const end_of_input&) {
        ended = true;
    }

    check(!ended || board == in_play);
    int white_total = 0;
    int black_total = 0;
    for (int p = 0; p < BOARD_POINTS; ++p) {
        check(board[p].white >= 0 && board[p].black >= 0 && board[p].hits == 0);
        check(board[p].white == 0 || board[p].black == 0);
        white_total += board[p].white;
        black_total += board[p].black;
    }
    check(board[0].white == 0 && board[25].black == 0);
    check(white_total >= 1 && white_total <= 15 && black_total >= 1 && black_total <= 15);
    check(some_side_can_move());
    check(game_result == GAME_GOES_ON && cube_owner == owner && cube_value == value);
    check(die1 == 3 && die2 == 4);
    check(ended || pre_command[0] == '\0');
    return 0;
}
