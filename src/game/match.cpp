// The run of games: scoring, the question after each game, and the end.
#include "game/match.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "game/game.h"
#include "screen/console.h"
#include "ui/board_display.h"
#include "ui/pace.h"

const char* score_game(const table_state& end, run_totals& totals)
{
    static const char* const messages[2][3] = {
        {"White wins. Another game? ", "White wins a gammon! Another game? ", "White wins a backgammon! Another game? "},
        {"Black wins. Another game? ", "Black wins a gammon! Another game? ", "Black wins a backgammon! Another game? "},
    };
    const colour_code winner = winner_of(end.result);
    if (winner == BLACK)
        totals.black_points += end.points_won;
    else
        totals.white_points += end.points_won;
    return messages[winner == BLACK ? 1 : 0][static_cast<int>(end.won_as) - 1];
}

const char* play_one_game(const run_settings& settings, run_totals& totals, random_stream& dice,
                          const game_hooks& hooks, std::optional<table> resumed)
{
    const table end = resumed ? play_on(settings, totals, std::move(*resumed), dice, hooks)
                              : play(settings, totals, dice, hooks);
    const char* message = score_game(end.state(), totals);
    ++totals.games_played;
    if (hooks.won)
        hooks.won(win_event{winner_of(end.state().result), end.state().points_won});
    return message;
}

run_totals play_batch(long games, const game_hooks& hooks, computer_level level)
{
    const run_settings self_play = self_play_settings(static_cast<int>(games), level);
    random_stream dice = self_play.dice_stream;
    run_totals totals{0, 0, 0};
    for (long i = 0; i < games; ++i)
        play_one_game(self_play, totals, dice, hooks);
    return totals;
}

std::string summary_line(const run_totals& totals)
{
    char line[96];
    std::snprintf(line, sizeof line, "Played %d game(s), white wins %d, black wins %d",
                  static_cast<int>(totals.games_played), static_cast<int>(totals.white_points),
                  static_cast<int>(totals.black_points));
    return line;
}

void match_loop(const run_settings& settings, run_totals& totals, const game_hooks& hooks, std::optional<table> resumed)
{
    random_stream dice = settings.dice_stream;
    for (;;) {
        put_text(RESULT_ROW, 0, play_one_game(settings, totals, dice, hooks, std::exchange(resumed, std::nullopt)),
                 ATTR_TEXT);
        // A counted run plays its batch without waiting, then asks. A
        // question nobody can see (the screen goes to a file, the keys come
        // from a terminal) is not waited on: the answer is no.
        if (settings.games_wanted > 0 && totals.games_played % settings.games_wanted != 0) {
            pace(pace_moment::game_end);
            continue;
        }
        if (questions_unseen())
            return;
        drop_keys_typed_ahead();  // typed during the game's last turn, before the question
        const int key = get_key();
        if (key != 'Y' && key != 'y')
            return;
    }
}

run_totals run_match(const command_options& options, const game_hooks& hooks)
{
    run_totals totals{0, 0, 0};
    try {
        run_settings settings = start_run(options.games_wanted, options.level);
        settings.dice = options.dice;
        if (hooks.run_started)
            hooks.run_started(settings);
        match_loop(settings, totals, hooks);
    } catch (const end_of_input&) {
        // The games counted so far stand; the one under way does not count.
    } catch (const run_stopped&) {
        // The same, when a hook ended the run.
    }
    return totals;
}

int end_run(const run_totals& totals)
{
    clear_screen();
    console_present(true);
    console_shutdown();
    const int written = std::printf("%s\n", summary_line(totals).c_str());
    if (written < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velk: cannot write the summary: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
