// One game: the opening roll, then turn after turn until a side has won.
// The game's state is its table; each action goes to the table once the
// screen has shown it, and then to the hooks.
#include "game/game.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/dice_roll.h"
#include "engine/game_codes.h"
#include "engine/position_id.h"
#include "game/cube_exchange.h"
#include "game/take_back.h"
#include "player/search.h"
#include "screen/console.h"
#include "screen/panic.h"
#include "ui/board_display.h"
#include "ui/command.h"
#include "ui/dice.h"
#include "ui/notation.h"
#include "ui/pace.h"
#include "ui/search_display.h"
#include "ui/settings.h"
#include "ui/side_notes.h"
#include "ui/table_view.h"
#include "ui/tutor.h"

namespace {

// One game under way: the table, and what play keeps for its turns.
struct game_state {
    const run_settings& settings;
    const game_hooks& hooks;
    const die_source* supplied_die;  // a tool's dice; null: the table's stream
    run_view& view;  // the run's pace and debug level
    table t;
    int required_count = 0;
    int message_column = 0;
    command_buffer turn_line = "";  // the line typed at a prompt, or the computer's move written out
    search_hooks search_watch{};  // the caller's hooks, with the search's display added
    tally_line tally;             // before the second and later games
    bool taken_back = false;      // the turn starts again after a take-back, which says so below the prompt

    bool person_plays() const { return !settings.white_is_computer || !settings.black_is_computer; }
    colour_code on_roll() const { return t.state().on_roll; }
    bool computer_has(colour_code colour) const
    {
        return colour == WHITE ? settings.white_is_computer : settings.black_is_computer;
    }
    // The player of a seat the computer plays; null for the person's.
    computer_player* player(colour_code colour) const { return settings.player_of(colour); }
    const table_state& now() const { return t.state(); }
};

template <typename Event>
void tell(const std::function<void(const Event&)>& hook, const Event& event)
{
    if (hook)
        hook(event);
}

// Sets g.required_count to how many dice the roll lets the side on roll
// use. The search's display is set up here, once a turn: the debug level
// may have changed since the last turn, and nothing between this search and
// the computer's choice of move can change it.
void count_required_dice(game_state& g)
{
    add_search_display(g.search_watch, g.view.debug_level);
    const table_state& s = g.now();
    g.required_count = counting_search(s.points, s.on_roll, s.die1, s.die2, g.search_watch);
}

// The match a game belongs to: in money play the run's points stand as
// its score.
match_state match_of_game(const run_settings& settings, const run_totals& totals)
{
    if (settings.match_length > 0)
        return totals.match;
    match_state money;
    money.score[code_of(WHITE)] = totals.white_points;
    money.score[code_of(BLACK)] = totals.black_points;
    return money;
}

turn_context context_of(game_state& g)
{
    return turn_context{g.turn_line, g.t, g.t.dice(), g.settings.flip_display, g.view.debug_level, g.view.tutor_on, g.view.notes};
}

// Thrown once a take-back has walked the table back: the turn under way
// is over, and play goes on from the table as it now stands.
struct turn_taken_back {};

// The person at the prompt takes back their last decision: the table and
// the screen go back to it, and the record follows.
void take_back_asked(game_state& g)
{
    if (!take_back(g.t, g.on_roll())) {
        show_nothing_to_take_back();
        return;
    }
    g.message_column = show_taken_back(g.now(), g.settings.flip_display, g.tally, g.view.debug_level, g.view.notes);
    g.taken_back = true;
    if (g.hooks.taken_back)
        g.hooks.taken_back(g.t);
    throw turn_taken_back{};
}

// Both sides roll one die, again and again while they are equal; the higher
// die starts and the two dice are its first roll.
void opening_roll(game_state& g)
{
    const random_stream drawn_from = g.t.dice();
    int white = 0;
    int black = 0;
    do {
        if (g.supplied_die != nullptr) {
            white = (*g.supplied_die)();
            black = (*g.supplied_die)();
            continue;
        }
        const opening_die white_die = roll_opening_die(g.t.dice());
        show_opening_die(1, white_die, g.view.pace);
        white = white_die.value();
        announce_opening_die(WHITE, white);
        const opening_die black_die = roll_opening_die(g.t.dice());
        show_opening_die(0, black_die, g.view.pace);
        black = black_die.value();
        announce_opening_die(BLACK, black);
    } while (white == black);
    g.t.apply(table_action::opening(white, black, drawn_from));
    g.message_column = announce_start(g.on_roll(), white, black);
}

// The dice of the turn: rolled from the game's stream with their flicker,
// or typed in (the faces' orientations still drawn from the stream).
void roll(game_state& g)
{
    random_stream& dice = g.t.dice();
    const random_stream drawn_from = dice;
    int die1 = 0;
    int die2 = 0;
    if (g.supplied_die != nullptr) {
        die1 = (*g.supplied_die)();
        die2 = (*g.supplied_die)();
    } else if (g.settings.dice == dice_source::typed) {
        read_typed_dice(die1, die2);
        show_face(1, face_of(dice, die1));
        show_face(0, face_of(dice, die2));
    } else {
        const rolled_dice rolled = roll_turn_dice(dice, screen_drawn());
        show_roll(rolled, g.view.pace);
        die1 = rolled.die1();
        die2 = rolled.die2();
    }
    g.t.apply(table_action::rolled(die1, die2, drawn_from));
    g.message_column = announce_roll(g.on_roll(), die1, die2);
}

// The computer's own double, offered only when it may double: a refusal
// would be a fault of the program.
void computer_cube_decision(game_state& g)
{
    const table_state& s = g.now();
    // The computer is asked only when it may double.
    if (double_bar_of(s) != double_bar::none ||
        !g.player(s.on_roll)->wants_double(s.points, s.on_roll, s.cube_owner, s.cube_value, match_context_of(s)))
        return;
    const double_outcome outcome =
        offer_double(g.t, g.player(opponent(s.on_roll)), g.settings.flip_display, g.view);
    if (outcome == double_outcome::refused)
        panic("%cplay: panic: pre_command is %s\n", 7, "double");  // the panic's words as they have always been
}

// A command at the roll prompt, carried out: go_on when the turn goes on to
// the roll or the game has ended; otherwise the prompt comes again
// (not_understood: with an answer on row 18 for the caller to put back).
command_result human_command(game_state& g)
{
    turn_context context = context_of(g);
    const command_result result = do_command(context);
    switch (result) {
    case command_result::go_on:
        return tutor_allows_cube(g.now(), cube_choice::no_double, g.view) ? result : command_result::ask_again;
    case command_result::quit:
        g.t.apply(table_action::of(action_kind::quit));
        return command_result::go_on;
    case command_result::double_offered: {
        if (!tutor_allows_cube(g.now(), cube_choice::double_it, g.view))
            return command_result::ask_again;
        const double_outcome outcome =
            offer_double(g.t, g.player(opponent(g.on_roll())), g.settings.flip_display, g.view);
        if (outcome == double_outcome::refused)
            return command_result::ask_again;
        g.turn_line[0] = '\0';
        return command_result::go_on;
    }
    case command_result::take_back:
        take_back_asked(g);
        return command_result::ask_again;
    case command_result::loaded:
        if (context.loaded != g.t.position()) {
            g.t.set_position(context.loaded, g.on_roll());
            tell(g.hooks.loaded, load_event{position_id(g.t.position(), g.on_roll())});
        }
        return command_result::ask_again;
    default:
        return result;
    }
}

// The roll prompt, until a command goes on to the roll. The answer to text
// that is no command covers row 18 until the next line is typed; then the
// row shows again what it held (an announcement).
void roll_prompt(game_state& g)
{
    std::optional<row_copy> under_answer;
    for (;;) {
        read_at_prompt("Return to roll: ", g.turn_line, g.tally, g.view.pace);
        if (under_answer) {
            put_back(*under_answer);
            under_answer.reset();
        }
        const row_copy row_before = copy_of_row(WHITE_MESSAGE_ROW);
        const command_result result = human_command(g);
        if (result == command_result::go_on)
            break;
        if (result == command_result::not_understood)
            under_answer = row_before;
    }
    clear_below_prompt(g.tally);
}

// What the cube did before the roll, told to the hooks: the double and
// its answer, from the table's history since `from`.
void tell_cube_actions(const game_state& g, std::size_t from)
{
    const std::vector<table_action>& history = g.t.history();
    for (std::size_t k = from; k < history.size(); ++k) {
        const action_kind kind = history[k].kind;
        if (kind == action_kind::take || kind == action_kind::pass) {
            tell(g.hooks.doubled, double_event{g.on_roll()});
            tell(g.hooks.answered, answer_event{opponent(g.on_roll()), kind == action_kind::take});
        }
    }
}

// The cube decision or the roll prompt. Returns false when the game ended.
bool before_roll(game_state& g)
{
    const std::size_t from = g.t.history().size();
    if (g.now().double_offered)  // asked again after a take-back
        answer_double(g.t, g.player(opponent(g.on_roll())), g.settings.flip_display, g.view);
    else if (g.computer_has(g.on_roll()))
        computer_cube_decision(g);
    else
        roll_prompt(g);
    tell_cube_actions(g, from);
    return !g.t.over();
}

// The computer's move reaches the board as a value. The opening book's move
// is only text: it is read as a typed move is. At the debug levels that show
// how moves are parsed, the computer's move text is parsed too, as a watcher
// of those levels expects to see it.
checker_move computer_move(game_state& g)
{
    const table_state& s = g.now();
    checker_move m = g.player(s.on_roll)->choose_move(s.points, s.on_roll, s.die1, s.die2, g.required_count,
                                                      s.first_turn, g.turn_line, g.search_watch);
    announce_move(s.on_roll, g.message_column, g.turn_line);
    const bool parsed = m.count == 0 || g.view.debug_level > 3;
    if (parsed &&
        !read_move(s.points, s.on_roll, s.die1, s.die2, g.turn_line, g.required_count, m, g.view.debug_level))
        panic("%cplay: panic: computer move %s\n", 7, g.turn_line);
    return m;
}

// The move typed at the prompt, or a command there. Empty when a quit
// ended the game.
std::optional<checker_move> human_move(game_state& g)
{
    const table_state& s = g.now();
    checker_move m;
    for (;;) {
        read_at_prompt("Your move: ", g.turn_line, g.tally, g.view.pace);
        turn_context context = context_of(g);
        const move_prompt_result word = do_move_prompt_command(context);
        if (word == move_prompt_result::quit)
            return std::nullopt;
        if (word == move_prompt_result::take_back)
            take_back_asked(g);
        if (word == move_prompt_result::a_move &&
            read_move(s.points, s.on_roll, s.die1, s.die2, g.turn_line, g.required_count, m, g.view.debug_level) &&
            tutor_allows_move(s, m, g.view))
            break;
    }
    return m;
}

// The move, once shown, played on the table and told with the roll.
void take_move(game_state& g, const checker_move& m)
{
    roll_event rolled{g.on_roll(), g.now().die1, g.now().die2, {}};
    g.t.apply(table_action::moved(m));
    rolled.move = g.t.history().back().move;  // with its hits
    tell(g.hooks.rolled, rolled);
}

// One turn of the side on roll. Returns false when a quit or a declined
// double ended the game.
bool play_turn(game_state& g)
{
    const colour_code side = g.on_roll();
    g.view.pace.start_turn(g.person_plays(), g.computer_has(side));
    clear_below_prompt(g.tally);
    if (std::exchange(g.taken_back, false))
        show_taken_back_notice();
    if (!can_enter(g.t.position(), side)) {
        announce_shut_out(side);
        g.t.apply(table_action::rolled(0, 0, g.t.dice()));
        g.t.apply(table_action::moved(checker_move{side, 0, {}}));
        tell(g.hooks.shut_out, shut_out_event{side});
        return true;
    }
    if (g.now().die1 == 0) {  // not yet rolled: the opening roll, or a take-back to the move, rolled it
        if (!before_roll(g))
            return false;
        roll(g);
    }
    count_required_dice(g);
    const bool flip = g.settings.flip_display;
    if (g.required_count == 0) {
        announce_no_move(side, g.message_column);
        take_move(g, checker_move{side, 0, {}});
        return true;
    }
    if (g.computer_has(side)) {
        const checker_move m = computer_move(g);
        show_move(g.t.position(), m, flip, g.view.pace, g.view.debug_level);
        take_move(g, m);
        return true;
    }
    // The parser's messages go on row 18 over an announcement; once the move
    // is played they no longer apply and the announcement comes back.
    const row_copy announcement = copy_of_row(WHITE_MESSAGE_ROW);
    const std::optional<checker_move> typed = human_move(g);
    if (!typed) {
        g.t.apply(table_action::of(action_kind::quit));
        return false;  // a quit at the move prompt: the roll is not recorded (see opening_roll_event)
    }
    show_move(g.t.position(), *typed, flip, g.view.pace, g.view.debug_level);
    put_back(announcement);
    clear_below_prompt(g.tally);
    take_move(g, *typed);
    return true;
}

}  // namespace

bool can_enter(const board_array& b, colour_code colour)
{
    const int bar = colour == WHITE ? WHITE_BAR : BLACK_BAR;
    if (count_of(b[static_cast<std::size_t>(bar)], colour) == 0)
        return true;
    for (int d = 1; d <= 6; ++d) {
        const int point = colour == WHITE ? 25 - d : d;
        if (count_of(b[static_cast<std::size_t>(point)], opponent(colour)) < 2)
            return true;
    }
    return false;
}

namespace {

// The tally line, before the second and later games of the run.
tally_line tally_of(const run_totals& totals)
{
    tally_line tally;
    if (totals.games_played > 0)
        std::snprintf(tally.text, sizeof tally.text, "Played %d games, white wins %d, black wins %d.",
                      static_cast<int>(totals.games_played), static_cast<int>(totals.white_points),
                      static_cast<int>(totals.black_points));
    return tally;
}

// Turn after turn until a side has won. Returns the table at the end.
table play_turns(game_state& g)
{
    for (;;) {
        const colour_code side = g.on_roll();
        bool went_on = false;
        try {
            went_on = play_turn(g);
        } catch (const turn_taken_back&) {
            continue;
        }
        if (went_on && g.computer_has(side))
            g.view.pace.hold(pace_moment::turn_end);
        if (went_on && g.hooks.turn_ended)
            g.hooks.turn_ended(g.t);
        if (g.t.over())
            break;
    }
    return std::move(g.t);
}

// The game from the starting position, with the run's totals so far (in a
// match, the match under way) and the random stream it starts with.
// Returns the table at its end.
table play_from(const run_settings& settings, const run_totals& totals, random_stream dice, const game_hooks& hooks,
                const die_source* supplied_die, run_view& view)
{
    const match_state match = match_of_game(settings, totals);
    game_state g{settings, hooks, supplied_die, view, table(match, dice), 0, 0, "", {}, tally_of(totals), false};
    tell(hooks.game_started, game_start_event{match.score[code_of(WHITE)], match.score[code_of(BLACK)],
                                              match.length > 0 && match.games == 0});
    g.search_watch = hooks.search;
    g.view.notes.help = g.person_plays();
    show_new_game(settings.flip_display, g.tally, g.view.debug_level, g.view.notes);
    g.view.pace.start_turn(g.person_plays(), false);  // the opening roll is nobody's turn
    opening_roll(g);
    tell(hooks.opening_rolled, opening_roll_event{g.on_roll(), g.now().die1, g.now().die2});
    return play_turns(g);
}

// The last roll and move of each side in a game under way, announced as
// play announced them.
void announce_last_moves(game_state& g)
{
    const std::vector<table_action>& history = g.t.history();
    bool told[2] = {false, false};
    for (std::size_t k = history.size(); k-- > 0;) {
        const table_action& a = history[k];
        if (a.kind != action_kind::move || told[code_of(a.move.side)])
            continue;
        told[code_of(a.move.side)] = true;
        if (a.move.count == 0 || k == 0)
            continue;  // a dance or a shut-out: nothing to show
        const table_action& roll = history[k - 1];
        const bool opening = roll.kind == action_kind::opening_roll;
        const int column = opening ? announce_start(a.move.side, roll.die1, roll.die2)
                                   : announce_roll(a.move.side, roll.die1, roll.die2);
        announce_move(a.move.side, column, move_text(a.move).c_str());
    }
}

}  // namespace

table play(const run_settings& settings, const run_totals& totals, random_stream& dice, const game_hooks& hooks,
           run_view* view)
{
    run_view unwatched;
    table end = play_from(settings, totals, dice, hooks, nullptr, view != nullptr ? *view : unwatched);
    dice = end.state().dice;
    return end;
}

table play(const run_settings& settings, const run_totals& totals, const die_source& die, const game_hooks& hooks)
{
    run_view unwatched;
    return play_from(settings, totals, random_stream{}, hooks, &die, unwatched);
}

table play_on(const run_settings& settings, const run_totals& totals, table resumed, random_stream& dice,
              const game_hooks& hooks, run_view* view)
{
    run_view unwatched;
    resumed.dice() = dice;
    game_state g{settings, hooks, nullptr, view != nullptr ? *view : unwatched, std::move(resumed), 0, 0, "", {},
                 tally_of(totals), false};
    g.search_watch = hooks.search;
    g.view.notes.help = g.person_plays();
    const bool flip = settings.flip_display;
    draw_board(flip, board_array{}, g.view.notes);
    draw_cube(g.now().cube_owner, g.now().cube_value, flip);
    show_checkers(board_array{}, g.t.position(), flip, g.view.debug_level);
    clear_below_prompt(g.tally);
    announce_last_moves(g);
    table end = play_turns(g);
    dice = end.state().dice;
    return end;
}
