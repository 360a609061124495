// Plays many self-play games and checks the table's board after every turn:
// each side at most 15 checkers on the board and never more than before in
// the same game, no point of 1 to 24 holding both colours, no hits counted.
#include <cstdio>
#include <cstdlib>

#include "engine/game_codes.h"
#include "game/game.h"
#include "game/match.h"
#include "screen/console.h"

namespace {

int last_count[2];  // by colour code
long long turns_checked = 0;

int on_board(const board_array& board, colour_code colour)
{
    int total = 0;
    for (const point_counts& p : board)
        total += count_of(p, colour);
    return total;
}

void fail(const char* what, int point)
{
    std::fprintf(stderr, "soak: %s (point %d) after %lld turns\n", what, point, turns_checked);
    std::exit(1);
}

void check_board(const table& t)
{
    const board_array& board = t.position();
    ++turns_checked;
    for (int p = 0; p < 26; ++p) {
        if (board[p].hits != 0)
            fail("hits left on the table's board", p);
        if (board[p].white < 0 || board[p].black < 0)
            fail("negative count", p);
        if (p >= 1 && p <= 24 && board[p].white > 0 && board[p].black > 0)
            fail("both colours on one point", p);
    }
    if (board[0].white != 0 || board[25].black != 0)
        fail("a checker on the other side's bar", 0);
    for (colour_code colour : {WHITE, BLACK}) {
        const int n = on_board(board, colour);
        int& last = last_count[code_of(colour)];
        if (n > last)
            fail("a side gained checkers", code_of(colour));
        last = n;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const long games = argc > 1 ? std::atol(argv[1]) : 100000;
    game_hooks hooks;
    hooks.game_started = [](const game_start_event&) { last_count[0] = last_count[1] = 15; };
    hooks.turn_ended = check_board;
    const run_totals totals = play_batch(games, hooks);
    std::printf("soak: %ld games, %lld turns checked, white %d, black %d points\n", games, turns_checked,
                totals.white_points, totals.black_points);
    return 0;
}
