/*
 * Sets up positions on the live board and screen, compares boards and screens, and feeds scripted
 * keys to the console. The key feed lives in file-level state, which use_watched_input resets
 * before installing the backend that reads it.
 */
#include "ui_support.h"

#include "ui/board_display.h"
#include "../test_support.h"

void show_position(const board_array& b, bool flip)
{
    // Emptied first because the checkers are then added one by one; `b` is a reference, so it must
    // not be the live board itself.
    board = board_array{};
    draw_board(flip, board, side_notes{});
    for (int p = 0; p < BOARD_POINTS; ++p) {
        for (int k = 0; k < b[p].white; ++k)
            move_checker(board, -1, p, WHITE, flip);
        for (int k = 0; k < b[p].black; ++k)
            move_checker(board, -1, p, BLACK, flip);
    }
}

bool same_board(const board_array& a, const board_array& b)
{
    for (int p = 0; p < BOARD_POINTS; ++p)
        if (a[p].white != b[p].white || a[p].black != b[p].black || a[p].hits != b[p].hits)
            return false;
    return true;
}

bool same_screen_except(const screen_model& before, int except_row)
{
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        // An except_row of -1 matches no row, so the whole screen is compared.
        if (r == except_row)
            continue;
        for (int c = 0; c < SCREEN_COLS; ++c)
            if (before.cells[r][c].ch != screen().cells[r][c].ch || before.cells[r][c].attr != screen().cells[r][c].attr)
                return false;
    }
    return true;
}

int total_of(colour_code colour)
{
    int total = 0;
    for (const auto& p : board)
        total += count_of(p, colour);
    return total;
}

namespace {

std::string watched_keys;
std::size_t watched_pos = 0;
std::function<void()> watcher;

int watched_next_key(int)
{
    if (watched_pos >= watched_keys.size())
        return INPUT_EOF;
    // Runs before the position advances, and not at end of input: two keys give two calls.
    if (watcher)
        watcher();
    return static_cast<unsigned char>(watched_keys[watched_pos++]);
}

const console_backend watched_backend = {watched_next_key, nullptr, nullptr, nullptr, false};

}  // namespace

void use_watched_input(const std::string& keys, std::function<void()> on_key)
{
    watched_keys = keys;
    watched_pos = 0;
    // Kept until the next call, so whatever the callback captures by reference must outlive the
    // key reads.
    watcher = std::move(on_key);
    set_console_backend(&watched_backend);
}

