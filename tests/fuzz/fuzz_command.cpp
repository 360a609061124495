// Feeds arbitrary text to the roll-prompt interpreter, with its dialogues
// (the quit and double questions, load lines, typed keys) answered from the
// rest of the input, on a random position and cube state.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/board.h"
#include "engine/random.h"
#include "screen/console.h"
#include "ui/command.h"
#include "ui/settings.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// A plausible position from the fuzz bytes: each side's checkers scattered
// over its own points, never both colours on one point.
void set_position(const std::uint8_t* bytes, std::size_t n)
{
    clear_board();
    for (std::size_t i = 0; i < n; ++i) {
        const colour_code colour = (bytes[i] & 0x80) ? BLACK : WHITE;
        const int point = colour == WHITE ? 1 + bytes[i] % 25 : bytes[i] % 25;
        if (point >= 1 && point <= 24 && count_of(board[point], opponent(colour)) > 0)
            continue;
        ++count_of(board[point], colour);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    static const int cube_values[] = {1, 2, 4, 8, 16, 32, 64};
    int cube_value = cube_values[data[0] % 7];
    cube_owner_code cube_owner = static_cast<cube_owner_code>(data[1] % 3);
    const int roll1 = (data[1] / 3) % 6 + 1;
    const int roll2 = (data[1] / 18) % 6 + 1;
    const int debug = (data[2] >> 4) % 5;
    const colour_code mover = (data[2] & 1) != 0 ? BLACK : WHITE;
    const bool white_is_computer = ((data[2] >> 1) & 1) != 0;
    const bool black_is_computer = ((data[2] >> 2) & 1) != 0;
    const bool flip = ((data[2] >> 3) & 1) != 0;
    const std::size_t position_bytes = data[3] % 31;
    data += 4;
    size -= 4;
    if (size < position_bytes)
        return 0;
    set_position(data, position_bytes);
    data += position_bytes;
    size -= position_bytes;

    // The command is the first line (at most 78 characters, as a prompt reads
    // it); the rest is input.
    command_buffer pre_command = "";
    std::size_t n = 0;
    while (n < size && n < 78 && data[n] != '\n')
        ++n;
    std::memcpy(pre_command, data, n);
    pre_command[n] = '\0';
    const std::size_t rest = n < size ? n + 1 : n;
    use_scripted_input(reinterpret_cast<const char*>(data + rest), false, size - rest);
    reset_screen();
    const switches_scope switches(debug);
    seed_random(1);

    game_result_code game_result = GAME_GOES_ON;
    int die1 = roll1;
    int die2 = roll2;
    turn_context c{.pre_command = pre_command, .cube_owner = cube_owner, .cube_value = cube_value,
                   .flip_display = flip, .turn = mover, .game_result = game_result, .die1 = die1, .die2 = die2,
                   .black_is_computer = black_is_computer, .white_is_computer = white_is_computer};
    // The end of the input ends the command where it is, as it ends the run.
    command_result result = command_result::ask_again;
    try {
        result = do_command(c);
    } catch (const end_of_input&) {
    }

    check(result == command_result::go_on || result == command_result::ask_again ||
          result == command_result::not_understood);
    check(game_result == GAME_GOES_ON || game_result == WON_BY_WHITE || game_result == WON_BY_BLACK);
    check(code_of(cube_owner) >= 0 && code_of(cube_owner) <= 2);
    check(cube_value >= 1 && cube_value <= 64 && (cube_value & (cube_value - 1)) == 0);
    check(die1 == roll1 && die2 == roll2);
    check(debug_level == debug || (debug_level >= 0 && debug_level <= 3));
    for (const point_counts& p : board)
        check(p.white >= 0 && p.black >= 0 && p.hits == 0);
    return 0;
}
