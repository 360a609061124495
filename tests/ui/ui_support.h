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
#include "engine/table.h"
#include "../test_support.h"
#include "screen/console.h"
#include "ui/command.h"

// play's side of one call: its buffer and the game, lent to do_command.
// The game's state is set up whole (`state`, with the test's live `board`
// as its position) for each call; what the call changed of the game's
// random stream is kept in `state` (also when the call ends by the end of
// input), and a position loaded in `loaded`.
struct lent_turn {
    command_buffer typed_line = "";
    table_state state = [] {
        table_state s;
        s.on_roll = BLACK;
        s.die1 = 3;
        s.die2 = 5;
        s.first_turn = false;
        return s;
    }();
    bool flip = false;
    int debug_level = 0;  // the run's, which the "debug" command changes
    bool tutor_on = false;  // the run's, which the "tutor" command switches
    board_array loaded{};

    template <typename Call>
    auto lend(const char* text, Call call)
    {
        std::snprintf(typed_line, sizeof typed_line, "%s", text);
        state.points = board;
        table game(state);
        turn_context c{typed_line, game, game.dice(), flip, debug_level, tutor_on};
        try {
            const auto result = call(c);
            state.dice = game.state().dice;
            loaded = c.loaded;
            return result;
        } catch (...) {
            state.dice = game.state().dice;
            throw;
        }
    }
    command_result command(const char* text) { return lend(text, do_command); }
    move_prompt_result move_prompt(const char* text) { return lend(text, do_move_prompt_command); }
};

// Clears the board, draws the empty picture and places every checker of `b`.
void show_position(const board_array& b, bool flip = 0);

bool same_board(const board_array& a, const board_array& b);

// True when every cell of every row but `except_row` is as in `before`.
bool same_screen_except(const screen_model& before, int except_row);

// Sum of one colour's counters over the test's live board.
int total_of(colour_code colour);

// Keys come from `keys` (then end of input); before each one is handed out,
// `on_key` is called, so a test can look at the screen at that moment.
void use_watched_input(const std::string& keys, std::function<void()> on_key);
