// Feeds arbitrary move text to read_move on positions, rolls and turns
// taken from the first bytes of the input; a move it accepts is shown with
// show_move and played on a table, as the game plays a move. Checks that
// the position stays sound: no negative count, no checker gained, the
// number of steps the roll requires, and nothing changed on a rejection.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/board.h"
#include "engine/game_codes.h"
#include "engine/move.h"
#include "engine/table.h"
#include "screen/console.h"
#include "screen/console_testing.h"
#include "ui/board_display.h"
#include "ui/notation.h"

namespace {

constexpr std::size_t HEADER = 5;  // flags, die 1, die 2, required, checker count

// At debug level 4 every step waits for a key: this keyboard always has one.
int any_key(int) { return ' '; }
const console_backend endless_keys = {any_key, nullptr, nullptr, nullptr, false};

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

int total(const board_array& b, colour_code colour)
{
    int t = 0;
    for (const auto& p : b)
        t += count_of(p, colour);
    return t;
}

// Each byte places one checker: bit 0 the colour, the rest the point. Bytes
// that would put a checker off its colour's points, or a sixteenth on the
// board, place nothing. Both colours may share a point (no position in play
// can, but the move check must hold on any board).
board_array set_up(const std::uint8_t* bytes, std::size_t count, bool flip, int debug_level)
{
    board_array b{};
    int placed[2] = {0, 0};
    for (std::size_t k = 0; k < count; ++k) {
        const colour_code colour = (bytes[k] & 1) != 0 ? BLACK : WHITE;
        const int point = (bytes[k] >> 1) % 26;
        const bool in_range = colour == WHITE ? point >= 1 : point <= 24;
        int& placed_of_colour = placed[code_of(colour)];
        if (!in_range || placed_of_colour >= 15)
            continue;
        ++placed_of_colour;
        move_checker(b, -1, point, colour, flip, debug_level);
    }
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < HEADER)
        return 0;
    const std::uint8_t flags = data[0];
    const colour_code mover = (flags & 1) != 0 ? BLACK : WHITE;
    const bool flip = ((flags >> 1) & 1) != 0;
    const int die1 = data[1] % 6 + 1;
    const int die2 = data[2] % 6 + 1;
    const int required = data[3] % 5;  // 0: the roll cannot be played
    std::size_t checkers = data[4] % 31;
    if (checkers > size - HEADER)
        checkers = size - HEADER;

    set_console_backend(&endless_keys);
    reset_screen();
    const int debug_level = (flags & 4) != 0 ? 4 : 0;
    table_state start;
    start.points = set_up(data + HEADER, checkers, flip, debug_level);
    start.on_roll = mover;
    start.die1 = die1;
    start.die2 = die2;
    start.first_turn = false;
    table game(start);

    const char* begin = reinterpret_cast<const char*>(data + HEADER + checkers);
    const std::string text(begin, size - HEADER - checkers);  // stops at the first NUL below

    checker_move move;
    const bool accepted = read_move(game.position(), mover, die1, die2, text.c_str(), required, move, debug_level);
    if (accepted) {
        pacer unwatched;
        show_move(game.position(), move, flip, unwatched, debug_level);
        game.apply(table_action::moved(move));
    }

    const board_array& after = game.position();
    for (const auto& p : after) {
        check(p.white >= 0 && p.black >= 0);
        check(p.hits == 0);
    }
    check(after[0].white == 0 && after[25].black == 0);
    check(total(after, WHITE) <= total(start.points, WHITE) && total(after, BLACK) <= total(start.points, BLACK));
    if (accepted) {
        check(move.side == mover && move.count == required && move.count >= 1);
    } else {
        check(game.history().empty());
        for (int p = 0; p < BOARD_POINTS; ++p)
            check(after[p].white == start.points[p].white && after[p].black == start.points[p].black);
    }
    return 0;
}
