// Feeds arbitrary move text to do_move on positions, rolls and turns taken
// from the first bytes of the input, and checks that the live board stays
// sound: no negative count, no checker gained, nothing changed on a rejection.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/board.h"
#include "engine/game_codes.h"
#include "screen/console.h"
#include "ui/board_display.h"
#include "ui/notation.h"
#include "ui/settings.h"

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

int total(colour_code colour)
{
    int t = 0;
    for (const auto& p : board)
        t += count_of(p, colour);
    return t;
}

// Each byte places one checker: bit 0 the colour, the rest the point. Bytes
// that would put a checker off its colour's points, or a sixteenth on the
// board, place nothing. Both colours may share a point (no position in play
// can, but the move check must hold on any board).
void set_up(const std::uint8_t* bytes, std::size_t count, bool flip)
{
    clear_board();
    int placed[2] = {0, 0};
    for (std::size_t k = 0; k < count; ++k) {
        const colour_code colour = (bytes[k] & 1) != 0 ? BLACK : WHITE;
        const int point = (bytes[k] >> 1) % 26;
        const bool in_range = colour == WHITE ? point >= 1 : point <= 24;
        int& placed_of_colour = placed[code_of(colour)];
        if (!in_range || placed_of_colour >= 15)
            continue;
        ++placed_of_colour;
        move_checker(-1, point, colour, flip);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < HEADER)
        return 0;
    const std::uint8_t flags = data[0];
    const bool flip = ((flags >> 1) & 1) != 0;
    const int die1 = data[1] % 6 + 1;
    const int die2 = data[2] % 6 + 1;
    const int required = data[3] % 5;  // 0: the roll cannot be played
    std::size_t checkers = data[4] % 31;
    if (checkers > size - HEADER)
        checkers = size - HEADER;

    set_console_backend(&endless_keys);
    reset_screen();
    set_debug_level((flags & 4) != 0 ? 4 : 0);
    set_up(data + HEADER, checkers, flip);

    const char* begin = reinterpret_cast<const char*>(data + HEADER + checkers);
    const std::string text(begin, size - HEADER - checkers);  // stops at the first NUL below

    const board_array before = board;
    const int white_before = total(WHITE);
    const int black_before = total(BLACK);
    const int steps = do_move((flags & 1) != 0 ? BLACK : WHITE, die1, die2, text.c_str(), required, flip);

    for (const auto& p : board) {
        check(p.white >= 0 && p.black >= 0);
        check(p.hits == 0);
    }
    check(board[0].white == 0 && board[25].black == 0);
    check(total(WHITE) <= white_before && total(BLACK) <= black_before);
    if (steps == 0) {
        for (int p = 0; p < BOARD_POINTS; ++p)
            check(board[p].white == before[p].white && board[p].black == before[p].black);
    } else {
        check(steps == required);
    }
    set_debug_level(0);
    return 0;
}
