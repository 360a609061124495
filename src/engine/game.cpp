#include "engine/game.h"

#include <cstdio>
#include <cstring>

#include "engine/panic.h"
#include "engine/random.h"
#include "player/book.h"
#include "player/cube.h"
#include "player/search.h"
#include "screen/board_display.h"
#include "screen/console.h"
#include "ui/command.h"
#include "ui/dice.h"
#include "ui/notation.h"

namespace {

constexpr int OPENING_FLICKER = 26;
constexpr i16 PROMPT_ROW = 20;
constexpr i16 TALLY_ROW = 22;

// The state of one game; play lends parts of it to the command interpreter.
struct game_state {
    i16 white_is_computer;
    i16 black_is_computer;
    i16 flip;
    i16& cube_value;
    i16 cube_owner = 2;
    i16 game_result = 2;
    bool first_turn = true;
    i16 die1 = 0;
    i16 die2 = 0;
    i16 required_count = 0;
    i16 message_column = 0;
    char pre_command[80] = "";
};

i16 message_row(i16 colour) { return colour == WHITE ? 18 : 19; }

bool is_computer(const game_state& g, i16 colour) { return colour == WHITE ? g.white_is_computer : g.black_is_computer; }

void search(i16 colour, game_state& g, i16 mode)
{
    if (colour == WHITE)
        search_white(g.die1, g.die2, mode, g.required_count, g.pre_command);
    else
        search_black(g.die1, g.die2, mode, g.required_count, g.pre_command);
}

i16 run_command(game_state& g)
{
    turn_context context{g.pre_command, g.cube_owner, g.cube_value, g.flip, turn,
                         g.game_result, g.die1, g.die2, g.black_is_computer, g.white_is_computer};
    return do_command(context);
}

void set_up_game(game_state& g, std::int32_t white_points, std::int32_t black_points, std::int32_t games_played)
{
    draw_board(g.flip);
    draw_cube(2, 1, g.flip);
    g.cube_value = 1;
    clear_board();
    set_up_position(g.flip);
    if (games_played > 0) {
        char tally[96];
        std::snprintf(tally, sizeof tally, "Played %d games, white wins %d, black wins %d.", static_cast<int>(games_played),
                      static_cast<int>(white_points), static_cast<int>(black_points));
        put_text(TALLY_ROW, 0, tally, ATTR_TEXT);
    }
}

// Both sides roll one die, again and again while they are equal; the higher
// die starts and the two dice are its first roll.
void opening_roll(game_state& g)
{
    char message[80];
    do {
        for (int i = 0; i < OPENING_FLICKER; ++i) {
            g.die1 = random_die();
            draw_die(1, g.die1);
        }
        std::snprintf(message, sizeof message, "White rolls a %d.", g.die1);
        put_text(18, 0, message, ATTR_TEXT);
        for (int i = 0; i < OPENING_FLICKER; ++i) {
            g.die2 = random_die();
            draw_die(0, g.die2);
        }
        std::snprintf(message, sizeof message, "Black rolls a %d.", g.die2);
        put_text(19, 0, message, ATTR_TEXT);
    } while (g.die1 == g.die2);

    turn = g.die1 > g.die2 ? WHITE : BLACK;
    std::snprintf(message, sizeof message, "%c%s starts with a %d, %d", CLEAR_TO_END, colour_name(turn), g.die1, g.die2);
    put_text(message_row(turn), 0, message, ATTR_TEXT);
    g.message_column = static_cast<i16>(std::strlen(message));
}

// The cube decision or the roll prompt. Returns false when the game ended.
bool before_roll(game_state& g)
{
    if (is_computer(g, turn)) {
        want_double(turn, g.pre_command, g.cube_owner, g.cube_value);
        if (run_command(g) == 0)
            panic("%cplay: panic: pre_command is %s\n", 7, g.pre_command);
    } else {
        do {
            put_char(PROMPT_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
            put_text(PROMPT_ROW, 0, "Return to roll: ", ATTR_TEXT);
            read_line(g.pre_command, 79);
        } while (run_command(g) == 0);
    }
    return g.game_result == 2;
}

void computer_move(game_state& g)
{
    if (g.first_turn)
        first(g.die1, g.die2, turn, g.pre_command);
    else
        search(turn, g, 1);
    if (screen_drawn()) {
        char message[100];
        std::snprintf(message, sizeof message, " and moves %s", g.pre_command);
        put_text(message_row(turn), g.message_column, message, ATTR_TEXT);
    }
    if (do_move(g.die1, g.die2, g.pre_command, g.required_count, g.flip) == 0)
        panic("%cplay: panic: computer move %s\n", 7, g.pre_command);
}

void human_move(game_state& g)
{
    do {
        put_char(PROMPT_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
        put_text(PROMPT_ROW, 0, "Your move: ", ATTR_TEXT);
        read_line(g.pre_command, 79);
    } while (do_move(g.die1, g.die2, g.pre_command, g.required_count, g.flip) == 0);
}

// One turn of the side in `turn`. Returns false when a quit or a declined
// double ended the game before the roll.
bool play_turn(game_state& g)
{
    const i16 row = message_row(turn);
    if (can_enter(turn) == 0) {
        put_char(row, 0, CLEAR_TO_END, ATTR_TEXT);
        put_text(row, 0, turn == WHITE ? "White can not play." : "Black can not play.", ATTR_NOTICE);
        return true;
    }
    if (!g.first_turn) {
        if (!before_roll(g))
            return false;
        roll_dice(g.die1, g.die2, g.message_column);
    }
    search(turn, g, 0);
    if (g.required_count == 0) {
        put_text(row, g.message_column, " and can not move.", ATTR_NOTICE);
        return true;
    }
    if (is_computer(g, turn))
        computer_move(g);
    else
        human_move(g);
    return true;
}

// Black's checkers stand on 0 to 24, White's on 1 to 25.
int checkers_left(i16 colour)
{
    int total = 0;
    for (int p = (colour == WHITE ? 1 : 0); p <= (colour == WHITE ? 25 : 24); ++p)
        total += count_of(board[p], colour);
    return total;
}

}  // namespace

i16 can_enter(i16 colour)
{
    const i16 bar = colour == WHITE ? WHITE_BAR : BLACK_BAR;
    if (count_of(board[bar], colour) == 0)
        return 1;
    for (int d = 1; d <= 6; ++d) {
        const int point = colour == WHITE ? 25 - d : d;
        if (count_of(board[point], colour == WHITE ? BLACK : WHITE) < 2)
            return 1;
    }
    return 0;
}

void (*turn_observer)() = nullptr;

i16 play(i16 white_is_computer, i16 black_is_computer, std::int32_t white_points, std::int32_t black_points,
         i16 flip_display, i16& cube_value, std::int32_t games_played)
{
    game_state g{white_is_computer, black_is_computer, flip_display, cube_value};
    set_up_game(g, white_points, black_points, games_played);
    opening_roll(g);
    for (;;) {
        if (!play_turn(g))
            return g.game_result;
        g.first_turn = false;
        if (turn_observer != nullptr)
            turn_observer();
        if (checkers_left(BLACK) == 0)
            return BLACK;
        if (checkers_left(WHITE) == 0)
            return WHITE;
        turn = turn == WHITE ? BLACK : WHITE;
    }
}
