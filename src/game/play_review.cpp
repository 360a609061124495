// The person's review at the end of each game and of the run.
#include "game/play_review.h"

#include "game/options.h"
#include "ui/board_display.h"
#include "ui/review_display.h"
#include "ui/side_notes.h"

run_review review_for(const run_settings& settings, computer_level level)
{
    run_review r;
    // The two flags differ only when exactly one seat is the computer's, so self-play has no
    // review.
    r.on = settings.games_wanted == 0 && settings.white_is_computer != settings.black_is_computer;
    // Means something only while `on` is set: with two computers it still says BLACK.
    r.person = settings.white_is_computer ? BLACK : WHITE;
    r.with_computer = level == computer_level::classic;
    return r;
}

game_review review_game(run_review& r, const table& end)
{
    const game_review person = review_of(end, r.person);
    // Adds to the run's totals, so this must be called once per game; a second call would count
    // the game twice.
    r.person_play += person.figures;
    play_figures computer{};
    if (r.with_computer) {
        computer = review_of(end, opponent(r.person)).figures;
        r.computer_play += computer;
    }
    // A null pointer stands for no figures of the computer's to show.
    show_game_review(person.figures, r.with_computer ? &computer : nullptr);
    return person;
}

bool review_asked(const run_review& r, int key, const game_review& last, const table& end, bool flip,
                  const side_notes& notes)
{
    // False leaves the key to match_loop, which goes on for Y and ends the run for anything else.
    if (!r.on || (key != 'r' && key != 'R'))
        return false;
    // With no costly decisions the loop is skipped and only the end of the game is drawn again.
    for (int i = 0; i < last.costly_count; ++i)
        show_costly_decision(last.costliest[static_cast<std::size_t>(i)], i + 1, last.costly_count, flip, notes);
    const table_state& s = end.state();
    show_board_anew(s.points, s.cube_owner, s.cube_value, flip, 0, notes);
    show_game_worth(winner_of(s.result), s.points_won);
    // Worked out again from the table, because `last` holds only the person's review; the run's
    // totals stay untouched.
    const play_figures computer = r.with_computer ? review_of(end, opponent(r.person)).figures : play_figures{};
    show_game_review(last.figures, r.with_computer ? &computer : nullptr);
    return true;
}

std::string review_summary(const run_review& r)
{
    // end_run adds a newline only to a text that is not empty, so a run without a review prints no
    // blank line.
    if (!r.on)
        return "";
    std::string line = figures_line("Your play", r.person_play);
    if (r.with_computer)
        line += "; the computer: " + rate_text(r.computer_play);
    return line;
}
