// Feeds arbitrary lines to the "load" command through scripted input and
// checks that whatever was typed, the position it leaves is one the rest of
// the program can play on: no negative count, no side above fifteen
// checkers, every checker on its own colour's points.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/board.h"
#include "screen/console.h"
#include "ui/command.h"
#include "ui/settings.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    use_scripted_input(reinterpret_cast<const char*>(data), false, size);
    set_end_of_input_handler(nullptr);
    reset_screen();
    set_debug_level(0);
    clear_board();

    char pre_command[80];
    std::snprintf(pre_command, sizeof pre_command, "load");
    cube_owner_code cube_owner = CUBE_CENTRED;
    i16 cube_value = 1;
    game_result_code game_result = GAME_GOES_ON;
    i16 die1 = 3;
    i16 die2 = 4;
    const bool flip = (size % 2) != 0;
    turn_context c{.pre_command = pre_command, .cube_owner = cube_owner, .cube_value = cube_value,
                   .flip_display = flip, .turn = BLACK, .game_result = game_result, .die1 = die1, .die2 = die2,
                   .black_is_computer = false, .white_is_computer = false};
    check(do_command(c) == 0);

    int totals[2] = {0, 0};
    for (int p = 0; p < BOARD_POINTS; ++p) {
        check(board[p].white >= 0 && board[p].black >= 0 && board[p].hits == 0);
        totals[WHITE] += board[p].white;
        totals[BLACK] += board[p].black;
    }
    check(board[0].white == 0 && board[25].black == 0);
    check(totals[WHITE] <= 15 && totals[BLACK] <= 15);
    check(game_result == 2 && cube_owner == 2 && cube_value == 1);
    check(pre_command[0] == '\0');
    return 0;
}
