// The run of games and of matches: scoring, the question after each game,
// the end of a match, and the end of the run.
#include "game/match.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "game/game.h"
#include "screen/console.h"
#include "ui/board_display.h"
#include "ui/pace.h"
#include "ui/side_notes.h"

namespace {

// The message at a game's end, by the winner and how it won: another game
// follows, or at a match's end another match.
const char* end_message(colour_code winner, win_kind kind, bool match_ended)
{
    static const char* const messages[2][2][3] = {
        {{"White wins. Another game? ", "White wins a gammon! Another game? ",
          "White wins a backgammon! Another game? "},
         {"Black wins. Another game? ", "Black wins a gammon! Another game? ",
          "Black wins a backgammon! Another game? "}},
        {{"White wins. Another match? ", "White wins a gammon! Another match? ",
          "White wins a backgammon! Another match? "},
         {"Black wins. Another match? ", "Black wins a gammon! Another match? ",
          "Black wins a backgammon! Another match? "}},
    };
    return messages[match_ended ? 1 : 0][winner == BLACK ? 1 : 0][static_cast<int>(kind) - 1];
}

// A new match to `length` points (0: money play) starts at 0 to 0.
void begin_match(run_totals& totals, int length)
{
    totals.match = match_state{};
    totals.match.length = length;
}

}  // namespace

const char* score_game(const table_state& end, run_totals& totals)
{
    const colour_code winner = winner_of(end.result);
    if (winner == BLACK)
        totals.black_points += end.points_won;
    else
        totals.white_points += end.points_won;
    totals.match = after_game(totals.match, winner, end.points_won);
    const bool match_ended = match_over(totals.match);
    if (match_ended) {
        ++totals.matches_played;
        ++(winner == BLACK ? totals.black_matches : totals.white_matches);
    }
    return end_message(winner, end.won_as, match_ended);
}

const char* play_one_game(const run_settings& settings, run_totals& totals, random_stream& dice,
                          const game_hooks& hooks, run_view* view, std::optional<table> resumed, table* ended)
{
    const table end = resumed ? play_on(settings, totals, std::move(*resumed), dice, hooks, view)
                              : play(settings, totals, dice, hooks, view);
    const char* message = score_game(end.state(), totals);
    ++totals.games_played;
    if (view != nullptr) {
        view->notes.match = totals.match;
        view->notes.match.crawford = false;  // that is the next game's, if any
        show_notes(view->notes);
    }
    show_game_worth(winner_of(end.state().result), end.state().points_won);
    if (hooks.won)
        hooks.won(win_event{winner_of(end.state().result), end.state().points_won});
    if (ended != nullptr)
        *ended = end;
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

namespace {

// "Played n <what>, white wins w, black wins b".
std::string played_line(const char* what, std::int32_t count, std::int32_t white, std::int32_t black)
{
    char line[96];
    std::snprintf(line, sizeof line, "Played %d %s, white wins %d, black wins %d", static_cast<int>(count), what,
                  static_cast<int>(white), static_cast<int>(black));
    return line;
}

}  // namespace

std::string summary_line(const run_totals& totals)
{
    return played_line("game(s)", totals.games_played, totals.white_points, totals.black_points);
}

std::string match_summary_line(const run_totals& totals)
{
    return played_line("match(es)", totals.matches_played, totals.white_matches, totals.black_matches);
}

namespace {

// At a match's end, the row above the question: who won it and the final
// score.
void show_match_result(const match_state& m)
{
    const colour_code winner = match_leader(m);
    char line[SCREEN_COLS];
    std::snprintf(line, sizeof line, "%s wins the match, %d to %d.", winner == BLACK ? "Black" : "White",
                  static_cast<int>(m.score[code_of(winner)]), static_cast<int>(m.score[code_of(opponent(winner))]));
    put_char(TALLY_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(TALLY_ROW, 0, line, ATTR_TEXT);
}

// Whether a counted run goes on without asking: within its batch of games
// or, in a run of matches, within its batch of matches.
bool batch_goes_on(const run_settings& settings, const run_totals& totals, bool match_ended)
{
    if (settings.games_wanted == 0)
        return false;
    if (settings.match_length == 0)
        return totals.games_played % settings.games_wanted != 0;
    return !match_ended || totals.matches_played % settings.games_wanted != 0;
}

}  // namespace

void match_loop(const run_settings& settings, run_totals& totals, const game_hooks& hooks, run_view& view,
                std::optional<table> resumed)
{
    random_stream dice = settings.dice_stream;
    for (;;) {
        view.notes.match = totals.match;
        show_notes(view.notes);
        table end;
        const char* message =
            play_one_game(settings, totals, dice, hooks, &view, std::exchange(resumed, std::nullopt), &end);
        const bool match_ended = match_over(totals.match);
        const game_review reviewed = totals.review.on ? review_game(totals.review, end) : game_review{};
        if (match_ended)
            show_match_result(totals.match);
        put_text(RESULT_ROW, 0, message, ATTR_TEXT);
        // A counted run plays its batch without waiting, then asks. A
        // question nobody can see (the screen goes to a file, the keys come
        // from a terminal) is not waited on: the answer is no.
        const bool goes_on = batch_goes_on(settings, totals, match_ended);
        if (goes_on)
            view.pace.hold(pace_moment::game_end);
        if (!goes_on) {
            if (questions_unseen())
                return;
            view.pace.drop_keys_typed_ahead();  // typed during the game's last turn, before the question
            int key = get_key();
            while (review_asked(totals.review, key, reviewed, end, settings.flip_display, view.notes)) {
                if (match_ended)
                    show_match_result(totals.match);
                put_text(RESULT_ROW, 0, message, ATTR_TEXT);
                key = get_key();
            }
            if (key != 'Y' && key != 'y')
                return;
        }
        if (match_ended)
            begin_match(totals, settings.match_length);
    }
}

run_totals run_match(const command_options& options, const game_hooks& hooks)
{
    run_totals totals{0, 0, 0};
    begin_match(totals, options.match_length);
    try {
        run_settings settings = start_run(options.games_wanted, options.level);
        settings.dice = options.dice;
        settings.match_length = options.match_length;
        if (hooks.run_started)
            hooks.run_started(settings);
        run_view view{pacer(options.paced), options.debug_level, options.tutor, side_notes{}};
        totals.review = review_for(settings, options.level);
        match_loop(settings, totals, hooks, view);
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
    std::string review = totals.games_played > 0 ? review_summary(totals.review) : "";
    if (!review.empty())
        review += "\n";
    const std::string matches = totals.match.length > 0 ? match_summary_line(totals) + "\n" : "";
    const int written = std::printf("%s%s%s\n", review.c_str(), matches.c_str(), summary_line(totals).c_str());
    if (written < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velk: cannot write the summary: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
