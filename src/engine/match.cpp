#include "engine/match.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/game.h"
#include "screen/board_display.h"
#include "screen/console.h"

run_totals totals = {0, 0, 0, 1};

namespace {

int sum_counts(i16 colour, int from, int to)
{
    int total = 0;
    for (int p = from; p <= to; ++p)
        total += count_of(board[p], colour);
    return total;
}

}  // namespace

win_kind classify_win(i16 winner)
{
    if (winner == BLACK) {
        if (sum_counts(BLACK, 0, 24) != 0)
            return win_kind::single;
        if (sum_counts(WHITE, 19, 25) > 0)
            return win_kind::backgammon;
        return sum_counts(WHITE, 1, 25) == 15 ? win_kind::gammon : win_kind::single;
    }
    if (sum_counts(WHITE, 1, 25) != 0)
        return win_kind::single;
    if (sum_counts(BLACK, 0, 6) > 0)
        return win_kind::backgammon;
    return sum_counts(BLACK, 0, 24) == 15 ? win_kind::gammon : win_kind::single;
}

const char* score_game(i16 winner, i16 cube_value)
{
    static const char* const messages[2][3] = {
        {"White wins. Another game? ", "White wins a gammon! Another game? ", "White wins a backgammon! Another game? "},
        {"Black wins. Another game? ", "Black wins a gammon! Another game? ", "Black wins a backgammon! Another game? "},
    };
    const int kind = static_cast<int>(classify_win(winner));
    const std::int32_t points = (kind + 1) * cube_value;
    if (winner == BLACK)
        totals.black_points += points;
    else
        totals.white_points += points;
    return messages[winner == BLACK ? 1 : 0][kind];
}

const char* play_one_game(const run_settings& settings)
{
    const i16 winner = play(settings.white_is_computer, settings.black_is_computer, totals.white_points,
                            totals.black_points, settings.flip_display, totals.cube_value, totals.games_played);
    const char* message = score_game(winner, totals.cube_value);
    ++totals.games_played;
    return message;
}

void match_loop(const run_settings& settings)
{
    for (;;) {
        put_text(23, 0, play_one_game(settings), ATTR_TEXT);
        // A counted run plays its batch without waiting, then asks. A
        // question nobody can see (the screen goes to a file, the keys come
        // from a terminal) is not waited on: the answer is no.
        if (settings.games_wanted > 0 && totals.games_played % settings.games_wanted != 0)
            continue;
        if (questions_unseen())
            return;
        const i16 key = get_key();
        if (key != 'Y' && key != 'y')
            return;
    }
}

void end_run()
{
    clear_screen();
    console_present(true);
    console_shutdown();
    const int written = std::printf("Played %d game(s), white wins %d, black wins %d\n",
                                    static_cast<int>(totals.games_played), static_cast<int>(totals.white_points),
                                    static_cast<int>(totals.black_points));
    if (written < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velk: cannot write the summary: %s\n", std::strerror(errno));
        std::exit(1);
    }
    std::exit(0);
}
