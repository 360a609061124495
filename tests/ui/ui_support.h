// Helpers for the player-interface tests: positions shown on the screen,
// snapshots of board and screen, and a console that records what the
// screen showed each time a key was asked for.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "screen/console.h"
#include "ui/command.h"

// play's side of one call: its buffer and game state, lent to do_command.
struct lent_turn {
    command_buffer pre_command = "";
    cube_owner_code cube_owner = CUBE_CENTRED;
    int cube_value = 1;
    game_result_code game_result = GAME_GOES_ON;
    int die1 = 3;
    int die2 = 5;
    bool flip = false;
    colour_code turn = BLACK;
    bool black_is_computer = false;
    bool white_is_computer = false;
    std::int32_t white_points = 0;
    std::int32_t black_points = 0;

    turn_context context(const char* text)
    {
        std::snprintf(pre_command, sizeof pre_command, "%s", text);
        return turn_context{.pre_command = pre_command, .cube_owner = cube_owner, .cube_value = cube_value,
                            .flip_display = flip, .turn = turn, .game_result = game_result, .die1 = die1,
                            .die2 = die2, .black_is_computer = black_is_computer,
                            .white_is_computer = white_is_computer, .white_points = white_points,
                            .black_points = black_points};
    }
    command_result command(const char* text)
    {
        turn_context c = context(text);
        return do_command(c);
    }
    move_prompt_result move_prompt(const char* text)
    {
        turn_context c = context(text);
        return do_move_prompt_command(c);
    }
};

// Clears the board, draws the empty picture and places every checker of `b`.
void show_position(const board_array& b, bool flip = 0);

bool same_board(const board_array& a, const board_array& b);

// True when every cell of every row but `except_row` is as in `before`.
bool same_screen_except(const screen_model& before, int except_row);

// Sum of one colour's counters over the live board.
int total_of(colour_code colour);

// Keys come from `keys` (then end of input); before each one is handed out,
// `on_key` is called, so a test can look at the screen at that moment.
void use_watched_input(const std::string& keys, std::function<void()> on_key);

// The generator's state after `draws` draws from `state`, and the number the
// next draw from `state` gives. Both come from the generator itself (its
// state is put back afterwards), so the tests that count draws need not know
// its arithmetic.
std::uint32_t state_after_draws(std::uint32_t state, int draws);
int next_draw(std::uint32_t state);
