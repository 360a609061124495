// The table: the state of play of one game as one value (the position with
// the checkers borne off, the side on roll, the dice, the cube, the score,
// the match around the game and its result) and the history of the game as
// a list of actions. apply changes the table by one action; undo walks it
// back by one, to the game's start if need be.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "engine/game_codes.h"
#include "engine/match_state.h"
#include "engine/move.h"
#include "engine/random.h"

constexpr int CHECKERS_PER_SIDE = 15;

// How a game was won, as velk scores it.
enum class win_kind : std::uint8_t { single = 1, gammon = 2, backgammon = 3 };

// Everything of the game but its history.
struct table_state {
    board_array points{};      // the checkers on the bar and the points (`hits` always 0)
    int off[2] = {0, 0};       // borne off, by colour code
    colour_code on_roll = WHITE;
    int die1 = 0;              // the dice of the turn under way; 0 before the roll
    int die2 = 0;
    bool first_turn = true;    // the opening roll's dice are the first move's
    int cube_value = 1;
    cube_owner_code cube_owner = CUBE_CENTRED;
    bool double_offered = false;
    std::int32_t score[2] = {0, 0};  // points won before this game and, once it ends, with it
    int match_length = 0;      // 0: a money session
    bool crawford = false;     // this is the Crawford game of a match
    bool post_crawford = false;  // the Crawford game of the match has been played
    game_result_code result = GAME_GOES_ON;
    win_kind won_as = win_kind::single;
    std::int32_t points_won = 0;
    random_stream dice{};  // the game's random stream

    bool operator==(const table_state&) const = default;
};

// Why the side on roll may not double now, if it may not.
inline double_bar double_bar_of(const table_state& s)
{
    return double_bar_of(s.on_roll, s.cube_owner, s.cube_value, s.crawford);
}

enum class action_kind : std::uint8_t {
    opening_roll,  // one die each; the higher starts, with both dice as its roll
    roll,          // the side on roll's dice
    move,          // the side on roll's move (no steps: the roll could not be used, or a dance)
    double_offer,  // the side on roll doubles
    take,          // the side doubled takes: the cube turns and is its
    pass,          // the side doubled passes: the doubler wins the cube's value
    quit,          // the side on roll gives up: a single game at the cube's value
    set_position,  // a position typed in, with the side that moves in it
};

struct table_action {
    action_kind kind = action_kind::roll;
    int die1 = 0;  // opening_roll: White's die, then Black's; roll: the dice
    int die2 = 0;
    random_stream drawn_from{};  // opening_roll and roll: the stream as it was before the dice were drawn
    checker_move move{};           // move
    int position = -1;             // set_position: the position's index in the table's positions set
    colour_code side = WHITE;      // set_position: the side to move

    static table_action opening(int white_die, int black_die, random_stream drawn_from);
    static table_action rolled(int die1, int die2, random_stream drawn_from);
    static table_action moved(const checker_move& m);
    static table_action of(action_kind kind);
};

class table {
public:
    // A game from the starting position, with the score so far and the run's
    // random stream as it stands.
    explicit table(std::int32_t white_score = 0, std::int32_t black_score = 0, random_stream dice = {});

    // A game of a match from the starting position: its length, the score
    // before the game and the Crawford state.
    table(const match_state& match, random_stream dice);

    // A game from a state given whole (a position set up, a game read
    // back), with no history before it.
    explicit table(const table_state& start) : now_(start) {}

    const table_state& state() const { return now_; }
    const board_array& position() const { return now_.points; }
    const std::vector<table_action>& history() const { return actions_; }
    // The state just before action k of the history.
    const table_state& state_before(std::size_t k) const { return before_[k]; }
    bool over() const { return now_.result != GAME_GOES_ON; }

    // The game's random stream, drawn from between actions (the dice and
    // their faces' orientations); a roll keeps the stream it was drawn from.
    random_stream& dice() { return now_.dice; }

    // Changes the table by one action. The action must fit the state (a
    // legal move for the roll, a double by a side that may double): the
    // game checks before it applies.
    void apply(const table_action& a);

    // Sets a position typed in, `side` to move in it: a set_position action.
    void set_position(const board_array& b, colour_code side);

    // The position a set_position action of the history set.
    const board_array& position_set_by(const table_action& a) const
    {
        return positions_set_[static_cast<std::size_t>(a.position)];
    }

    // Walks the last action back: the table is as it was before it, the
    // random stream included. False at the start of the game.
    bool undo();

private:
    table_state now_;
    std::vector<table_action> actions_;
    std::vector<table_state> before_;         // the state before each action
    std::vector<board_array> positions_set_;  // the positions of the set_position actions, in order
};

// Plays the move's steps on `b` (a blot hit goes to its side's bar) and
// marks in the move which steps hit.
void play_move(board_array& b, checker_move& m);

// The checkers of `colour` on the bar and the points.
int checkers_on_board(const board_array& b, colour_code colour);

// How a win scores in velk's money play, from what the loser has left: a
// backgammon when it has a checker on its bar or in the winner's home board
// (velk counts it so whatever the loser has borne off), a gammon when it has
// borne off none of its 15, a single game otherwise. The rule of the points
// a money game is worth; the network's view of a position reads it too.
constexpr win_kind win_kind_by(int loser_on_board, bool loser_behind)
{
    if (loser_behind)
        return win_kind::backgammon;
    return loser_on_board == CHECKERS_PER_SIDE ? win_kind::gammon : win_kind::single;
}

// How a win scores in a match, by the standard rule that other programs
// score a match by: a backgammon needs the loser to have borne off nothing
// as well as to have a checker on its bar or in the winner's home board.
constexpr win_kind standard_win_kind_by(int loser_on_board, bool loser_behind)
{
    if (loser_on_board != CHECKERS_PER_SIDE)
        return win_kind::single;
    return loser_behind ? win_kind::backgammon : win_kind::gammon;
}

// The same for a win by `winner` (no checkers left on `b`), by velk's rule
// or, in a match, by the standard one.
win_kind win_kind_of(const board_array& b, colour_code winner, bool in_match = false);
