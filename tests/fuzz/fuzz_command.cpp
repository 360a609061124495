// Feeds arbitrary text to the roll-prompt interpreter on a table with a
// random position and cube state, and carries out what it answers as the
// game does (a quit, a double offered and its answer, a position loaded),
// with the dialogues (the quit and double questions, load lines, typed keys)
// answered from the rest of the input.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/board.h"
#include "engine/random.h"
#include "engine/table.h"
#include "game/cube_exchange.h"
#include "game/take_back.h"
#include "screen/console.h"
#include "screen/console_testing.h"
#include "ui/command.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// A plausible position from the fuzz bytes: each side's checkers scattered
// over its own points, never both colours on one point.
board_array position_of(const std::uint8_t* bytes, std::size_t n)
{
    board_array b{};
    for (std::size_t i = 0; i < n; ++i) {
        const colour_code colour = (bytes[i] & 0x80) ? BLACK : WHITE;
        const int point = colour == WHITE ? 1 + bytes[i] % 25 : bytes[i] % 25;
        if (point >= 1 && point <= 24 && count_of(b[point], opponent(colour)) > 0)
            continue;
        ++count_of(b[point], colour);
    }
    return b;
}

// The game's part of a command: what changes the game goes to the table.
void carry_out(command_result result, turn_context& c, table& game, bool computer_answers)
{
    switch (result) {
    case command_result::quit:
        game.apply(table_action::of(action_kind::quit));
        break;
    case command_result::double_offered: {
        classic_player computer;
        run_view unwatched;
        offer_double(game, computer_answers ? &computer : nullptr, c.flip_display, unwatched);
        break;
    }
    case command_result::loaded:
        if (c.loaded != game.position())
            game.set_position(c.loaded, game.state().on_roll);
        break;
    case command_result::take_back:
        // A table set up with no history has no decision to take back.
        check(!take_back(game, game.state().on_roll));
        break;
    default:
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    static const int cube_values[] = {1, 2, 4, 8, 16, 32, 64};
    table_state start;
    start.cube_value = cube_values[data[0] % 7];
    start.cube_owner = static_cast<cube_owner_code>(data[1] % 3);
    start.die1 = (data[1] / 3) % 6 + 1;
    start.die2 = (data[1] / 18) % 6 + 1;
    const int debug = (data[2] >> 4) % 5;
    start.on_roll = (data[2] & 1) != 0 ? BLACK : WHITE;
    const bool white_is_computer = ((data[2] >> 1) & 1) != 0;
    const bool black_is_computer = ((data[2] >> 2) & 1) != 0;
    const bool flip = ((data[2] >> 3) & 1) != 0;
    const std::size_t position_bytes = data[3] % 31;
    data += 4;
    size -= 4;
    if (size < position_bytes)
        return 0;
    start.points = position_of(data, position_bytes);
    start.first_turn = false;
    start.dice = seeded_stream(1);
    data += position_bytes;
    size -= position_bytes;

    // The command is the first line (at most 78 characters, as a prompt reads
    // it); the rest is input.
    command_buffer typed_line = "";
    std::size_t n = 0;
    while (n < size && n < 78 && data[n] != '\n')
        ++n;
    std::memcpy(typed_line, data, n);
    typed_line[n] = '\0';
    const std::size_t rest = n < size ? n + 1 : n;
    use_scripted_input(reinterpret_cast<const char*>(data + rest), false, size - rest);
    reset_screen();
    int debug_level = debug;

    table game(start);
    bool tutor_on = false;
    const side_notes notes;
    turn_context c{typed_line, game, game.dice(), flip, debug_level, tutor_on, notes};
    const bool computer_answers = start.on_roll == WHITE ? black_is_computer : white_is_computer;
    // The end of the input ends the command where it is, as it ends the run.
    command_result result = command_result::ask_again;
    try {
        result = do_command(c);
        carry_out(result, c, game, computer_answers);
    } catch (const end_of_input&) {
    }

    check(result == command_result::go_on || result == command_result::ask_again ||
          result == command_result::not_understood || result == command_result::quit ||
          result == command_result::double_offered || result == command_result::loaded ||
          result == command_result::take_back);
    const table_state& now = game.state();
    check(now.result == GAME_GOES_ON || now.result == WON_BY_WHITE || now.result == WON_BY_BLACK);
    check(code_of(now.cube_owner) >= 0 && code_of(now.cube_owner) <= 2);
    check(now.cube_value >= 1 && now.cube_value <= 64 && (now.cube_value & (now.cube_value - 1)) == 0);
    check(now.die1 == start.die1 && now.die2 == start.die2);
    check(debug_level == debug || (debug_level >= 0 && debug_level <= 3));
    for (const point_counts& p : now.points)
        check(p.white >= 0 && p.black >= 0 && p.hits == 0);
    return 0;
}
