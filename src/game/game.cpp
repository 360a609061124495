// One game: the opening roll, then turn after turn until a side has won.
#include "game/game.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/position_id.h"
#include "engine/random.h"
#include "player/cube.h"
#include "player/net_player.h"
#include "player/search.h"
#include "screen/console.h"
#include "screen/panic.h"
#include "ui/board_display.h"
#include "ui/command.h"
#include "ui/dice.h"
#include "ui/help.h"
#include "ui/notation.h"
#include "ui/pace.h"
#include "ui/search_display.h"
#include "ui/settings.h"
#include "ui/side_notes.h"

namespace {

// The state of one game; play lends parts of it to the command interpreter.
struct game_state {
    bool white_is_computer;
    bool black_is_computer;
    bool flip;
    dice_source dice;
    int& cube_value;
    const game_hooks& hooks;
    std::int32_t white_points;  // won in the run before this game
    std::int32_t black_points;
    colour_code turn = WHITE;  // the colour to move
    cube_owner_code cube_owner = CUBE_CENTRED;
    game_result_code game_result = GAME_GOES_ON;
    bool first_turn = true;
    int die1 = 0;
    int die2 = 0;
    int required_count = 0;
    int message_column = 0;
    command_buffer pre_command = "";
    search_hooks search_watch{};  // the caller's hooks, with the search's display added
    char tally[96] = "";  // before the second and later games

    bool person_plays() const { return !white_is_computer || !black_is_computer; }
};

bool is_computer(const game_state& g, colour_code colour) { return colour == WHITE ? g.white_is_computer : g.black_is_computer; }

// The rows below the prompt: what a command showed there (help, a hint, a
// dump) and the wrapped tail of a long typed line go once the prompt is
// left, and at the latest when the next turn starts; the tally on one of
// them comes back.
void clear_below_prompt(const game_state& g)
{
    clear_shown_rows();
    if (g.tally[0] != '\0')
        put_text(TALLY_ROW, 0, g.tally, ATTR_TEXT);
}

// Shows the prompt on row 20 and reads a line there; what was typed while
// the computer played goes unread. A line too long for the row has wrapped
// into the rows below: its tail goes as soon as it is read.
void read_at_prompt(game_state& g, const char* prompt)
{
    put_char(PROMPT_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(PROMPT_ROW, 0, prompt, ATTR_TEXT);
    drop_keys_typed_ahead();
    read_command(g.pre_command);
    const std::size_t typed_from = std::strlen(prompt) - 1;  // the first key replaces the prompt's last blank
    if (typed_from + std::strlen(g.pre_command) > static_cast<std::size_t>(SCREEN_COLS))
        clear_below_prompt(g);
}

// A message row as it was, to be put back once what was written over it no
// longer applies.
struct row_copy {
    int row;
    cell cells[SCREEN_COLS];
};

row_copy copy_of_row(int row)
{
    row_copy copy{row, {}};
    std::memcpy(copy.cells, screen().cells[row], sizeof copy.cells);
    return copy;
}

void put_back(const row_copy& copy)
{
    if (!screen_drawn())
        return;
    const cell* now = screen().cells[copy.row];
    for (int col = 0; col < SCREEN_COLS; ++col) {
        const cell was = copy.cells[col];
        // A cell of code 24 cannot be put back: put_char reads 24 as clear to the end.
        if ((now[col].ch != was.ch || now[col].attr != was.attr) && was.ch != CLEAR_TO_END)
            put_char(copy.row, col, was.ch, was.attr);
    }
}

// Sets g.required_count to how many dice the roll lets the side on roll
// use. The search's display is set up here, once a turn: the debug level
// may have changed since the last turn, and nothing between this search and
// the computer's choice of move can change it.
void count_required_dice(game_state& g)
{
    add_search_display(g.search_watch);
    if (g.turn == WHITE)
        search_white(board, g.die1, g.die2, COUNT_DICE, g.required_count, g.pre_command, g.search_watch);
    else
        search_black(board, g.die1, g.die2, COUNT_DICE, g.required_count, g.pre_command, g.search_watch);
}

turn_context context_of(game_state& g)
{
    return turn_context{.pre_command = g.pre_command,
                        .cube_owner = g.cube_owner,
                        .cube_value = g.cube_value,
                        .flip_display = g.flip,
                        .turn = g.turn,
                        .game_result = g.game_result,
                        .die1 = g.die1,
                        .die2 = g.die2,
                        .black_is_computer = g.black_is_computer,
                        .white_is_computer = g.white_is_computer,
                        .white_points = g.white_points,
                        .black_points = g.black_points,
                        .opening_move = g.first_turn};
}

command_result run_command(game_state& g)
{
    turn_context context = context_of(g);
    return do_command(context);
}

// The computer's own double, offered only when it may double: a refusal
// would be a fault of the program.
void computer_cube_decision(game_state& g)
{
    if (!computer_wants_double(board, g.turn, g.cube_owner, g.cube_value))
        return;
    turn_context context = context_of(g);
    if (offer_double(context) != command_result::go_on)
        panic("%cplay: panic: pre_command is %s\n", 7, "double");
}

void set_up_game(game_state& g, const run_totals& totals)
{
    draw_board(g.flip);
    draw_cube(CUBE_CENTRED, 1, g.flip);
    g.cube_value = 1;
    clear_board();
    show_set_up_position(g.flip);
    if (totals.games_played > 0) {
        std::snprintf(g.tally, sizeof g.tally, "Played %d games, white wins %d, black wins %d.",
                      static_cast<int>(totals.games_played), static_cast<int>(totals.white_points),
                      static_cast<int>(totals.black_points));
        put_text(TALLY_ROW, 0, g.tally, ATTR_TEXT);
    }
}

// One side's opening die, flickering in its box.
int roll_and_show_opening_die(int box)
{
    const opening_die die = roll_opening_die(run_stream());
    show_opening_die(box, die);
    return die.value();
}

// Both sides roll one die, again and again while they are equal; the higher
// die starts and the two dice are its first roll.
void opening_roll(game_state& g)
{
    char message[80];
    do {
        g.die1 = roll_and_show_opening_die(1);
        std::snprintf(message, sizeof message, "White rolls a %d.", g.die1);
        put_text(WHITE_MESSAGE_ROW, 0, message, ATTR_TEXT);
        g.die2 = roll_and_show_opening_die(0);
        std::snprintf(message, sizeof message, "Black rolls a %d.", g.die2);
        put_text(BLACK_MESSAGE_ROW, 0, message, ATTR_TEXT);
    } while (g.die1 == g.die2);

    g.turn = g.die1 > g.die2 ? WHITE : BLACK;
    std::snprintf(message, sizeof message, "%c%s starts with a %d, %d", CLEAR_TO_END, colour_name(g.turn), g.die1, g.die2);
    put_text(message_row(g.turn), 0, message, ATTR_TEXT);
    g.message_column = static_cast<int>(std::strlen(message));
}

template <typename Event>
void tell(const std::function<void(const Event&)>& hook, const Event& event)
{
    if (hook)
        hook(event);
}

// What the cube commands did, told to the hooks: a double taken turns the
// cube, a double declined ends the game for the doubler.
void tell_cube_action(const game_state& g, int cube_before)
{
    const bool taken = g.cube_value != cube_before;
    if (!taken && g.game_result != won_by(g.turn))
        return;
    tell(g.hooks.doubled, double_event{g.turn});
    tell(g.hooks.answered, answer_event{opponent(g.turn), taken});
}

// A command at the roll prompt, and a position it may have loaded.
command_result human_command(game_state& g)
{
    const board_array before = board;
    const command_result result = run_command(g);
    if (board != before)
        tell(g.hooks.loaded, load_event{position_id(board, g.turn)});
    return result;
}

// The roll prompt, until a command goes on to the roll. The answer to text
// that is no command covers row 18 until the next line is typed; then the
// row shows again what it held (an announcement).
void roll_prompt(game_state& g)
{
    std::optional<row_copy> under_answer;
    for (;;) {
        read_at_prompt(g, "Return to roll: ");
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
    clear_below_prompt(g);
}

// The cube decision or the roll prompt. Returns false when the game ended.
bool before_roll(game_state& g)
{
    const int cube_before = g.cube_value;
    if (is_computer(g, g.turn))
        computer_cube_decision(g);
    else
        roll_prompt(g);
    tell_cube_action(g, cube_before);
    return g.game_result == GAME_GOES_ON;
}

// The computer's move reaches the board as a value. The opening book's move
// is only text: it is read as a typed move is. At the debug levels that show
// how moves are parsed, the computer's move text is parsed too, as a watcher
// of those levels expects to see it.
void computer_move(game_state& g)
{
    checker_move m = computer_choose_move(board, g.turn, g.die1, g.die2, g.required_count, g.first_turn,
                                          g.pre_command, g.search_watch);
    if (screen_drawn()) {
        char message[100];
        std::snprintf(message, sizeof message, " and moves %s", g.pre_command);
        put_text(message_row(g.turn), g.message_column, message, ATTR_TEXT);
    }
    const bool parsed = m.count == 0 || debug_level > 3;
    if (parsed && !read_move(board, g.turn, g.die1, g.die2, g.pre_command, g.required_count, m))
        panic("%cplay: panic: computer move %s\n", 7, g.pre_command);
    show_move(m, g.flip);
}

// The move typed at the prompt, or a command there. Returns false when a
// quit ended the game.
bool human_move(game_state& g)
{
    // The parser's messages go on row 18 over an announcement; once the move
    // is played they no longer apply and the announcement comes back.
    const row_copy announcement = copy_of_row(WHITE_MESSAGE_ROW);
    for (;;) {
        read_at_prompt(g, "Your move: ");
        turn_context context = context_of(g);
        const move_prompt_result word = do_move_prompt_command(context);
        if (word == move_prompt_result::game_ended)
            return false;
        if (word == move_prompt_result::a_move &&
            do_move(g.turn, g.die1, g.die2, g.pre_command, g.required_count, g.flip) != 0)
            break;
    }
    put_back(announcement);
    clear_below_prompt(g);
    return true;
}

// One turn of the side in `g.turn`. Returns false when a quit or a declined
// double ended the game.
bool play_turn(game_state& g)
{
    start_turn_pace(g.person_plays(), is_computer(g, g.turn));
    clear_below_prompt(g);
    const int row = message_row(g.turn);
    if (!can_enter(g.turn)) {
        put_char(row, 0, CLEAR_TO_END, ATTR_TEXT);
        put_text(row, 0, g.turn == WHITE ? "White can not play." : "Black can not play.", ATTR_NOTICE);
        tell(g.hooks.shut_out, shut_out_event{g.turn});
        return true;
    }
    if (!g.first_turn) {
        if (!before_roll(g))
            return false;
        roll_dice(g.turn, g.dice, g.die1, g.die2, g.message_column);
    }
    count_required_dice(g);
    if (g.required_count == 0) {
        put_text(row, g.message_column, " and can not move.", ATTR_NOTICE);
        tell(g.hooks.rolled, roll_event{g.turn, g.die1, g.die2, ""});
        return true;
    }
    if (is_computer(g, g.turn)) {
        computer_move(g);
    } else if (!human_move(g)) {
        return false;  // a quit at the move prompt: the roll is not recorded (see opening_roll_event)
    }
    tell(g.hooks.rolled, roll_event{g.turn, g.die1, g.die2, g.pre_command});
    return true;
}

// Black's checkers stand on 0 to 24, White's on 1 to 25.
int checkers_left(colour_code colour)
{
    int total = 0;
    for (int p = (colour == WHITE ? 1 : 0); p <= (colour == WHITE ? 25 : 24); ++p)
        total += count_of(board[p], colour);
    return total;
}

}  // namespace

bool can_enter(colour_code colour)
{
    const int bar = colour == WHITE ? WHITE_BAR : BLACK_BAR;
    if (count_of(board[bar], colour) == 0)
        return true;
    for (int d = 1; d <= 6; ++d) {
        const int point = colour == WHITE ? 25 - d : d;
        if (count_of(board[point], opponent(colour)) < 2)
            return true;
    }
    return false;
}

colour_code play(const run_settings& settings, run_totals& totals, const game_hooks& hooks)
{
    game_state g{settings.white_is_computer, settings.black_is_computer, settings.flip_display, settings.dice,
                 totals.cube_value, hooks, totals.white_points, totals.black_points};
    if (hooks.game_started)
        hooks.game_started(game_start_event{totals.white_points, totals.black_points});
    g.search_watch = hooks.search;
    set_help_note(g.person_plays());
    set_up_game(g, totals);
    start_turn_pace(g.person_plays(), false);  // the opening roll is nobody's turn
    opening_roll(g);
    tell(hooks.opening_rolled, opening_roll_event{g.turn, g.die1, g.die2});
    for (;;) {
        if (!play_turn(g))
            return winner_of(g.game_result);  // a quit or a declined double
        if (is_computer(g, g.turn))
            pace(pace_moment::turn_end);
        g.first_turn = false;
        if (hooks.turn_ended)
            hooks.turn_ended();
        if (checkers_left(BLACK) == 0)
            return BLACK;
        if (checkers_left(WHITE) == 0)
            return WHITE;
        g.turn = opponent(g.turn);
    }
}
