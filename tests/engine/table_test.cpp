/*
 * Plays sequences of actions on a table and checks the position, result, score and cube they end
 * in, then that undo walks back through the same states. Cases are built from actions; play
 * applies them as the game would, and expect_undone_to_start repeats them on a fresh table,
 * keeping a copy of the state after each. Boards to be set live in one shared list, and an action
 * carries only an index into it, so a board has to be stored before its action is played. Further
 * tests cover the random stream on undo, the hits and side recorded with a move, the kinds of win
 * and the text of a move.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/table.h"
#include "test_support.h"

namespace {

// Each step is a start point and a die, not a landing point. Side and hits are left unset, since
// the table fills them in when the move is applied. The list must fit the move's steps array; the
// longest one here has four steps.
checker_move steps_of(std::initializer_list<checker_step> steps)
{
    checker_move m;
    for (const checker_step& s : steps)
        m.steps[static_cast<std::size_t>(m.count++)] = s;
    return m;
}

// The positions the sequences below set, by the index their set_position
// actions name.
std::vector<board_array>& positions_to_set()
{
    // Being local and static, the list is built on first use, so it is ready when sequences()
    // fills its cases. Entries are only ever added, which keeps the indexes held by earlier
    // actions valid.
    static std::vector<board_array> positions;
    return positions;
}

table_action position_set(const board_array& b, colour_code side)
{
    table_action a = table_action::of(action_kind::set_position);
    // The index is the size before the board is added, so this has to come before push_back: the
    // first board gets 0.
    a.position = static_cast<int>(positions_to_set().size());
    a.side = side;
    positions_to_set().push_back(b);
    return a;
}

// Applies the action as the game does: a roll is drawn from the table's
// random stream, which moves on (here by one draw) before it is applied;
// the action keeps the stream as it was before the draw. A position is set
// through set_position.
void play(table& t, table_action a)
{
    if (a.kind == action_kind::set_position) {
        t.set_position(positions_to_set()[static_cast<std::size_t>(a.position)], a.side);
        return;
    }
    if (a.kind == action_kind::opening_roll || a.kind == action_kind::roll) {
        // The stream must be saved before the draw below, or undo would return to a point after
        // it. The action is a copy, so the case's own action stays unchanged for the second run.
        a.drawn_from = t.state().dice;
        // The number drawn is dropped, because the dice are already fixed in the action; only the
        // stream's advance matters.
        t.dice().number();
    }
    t.apply(a);
}

// The state after each action of `actions`, then every undo back to the
// start gives the same states in reverse order, the random stream's as it
// was before each action.
void expect_undone_to_start(const std::vector<table_action>& actions, const table& start)
{
    // Works on a copy, which must start with an empty history, because the history's size is
    // compared with the number of actions below.
    table t = start;
    std::vector<table_state> states{t.state()};
    for (const table_action& a : actions) {
        play(t, a);
        states.push_back(t.state());
    }
    ASSERT_EQ(t.history().size(), actions.size());
    // states[0] is the start, so undoing action k must give states[k - 1]. With four actions there
    // are five states, and k runs from 4 down to 1.
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        ASSERT_TRUE(t.undo()) << k;
        EXPECT_EQ(t.state(), states[k - 1]) << "after undoing action " << k;
        EXPECT_EQ(t.history().size(), k - 1);
    }
    // With the history empty, one more undo must be refused.
    EXPECT_FALSE(t.undo());
}

// The expected values describe the table after the last action. A position with a game still going
// on therefore goes with unchanged scores.
struct sequence_case {
    const char* name;
    std::vector<table_action> actions;
    board_array position;      // expected at the end
    game_result_code result;   // expected at the end
    std::int32_t white_score;
    std::int32_t black_score;
    int cube_value;
};

// The starting position after White's opening 5-4 played 13/8 13/9.
board_array after_white_54()
{
    // White moves down the board: 13 - 5 = 8 and 13 - 4 = 9, so point 13 drops from 5 checkers to
    // 3 and point 8 rises from 3 to 4.
    board_array b = starting_position();
    b[13].white = 3;
    b[8].white = 4;
    b[9].white = 1;
    return b;
}

// The list is static so that position_set runs once for its case; building it anew on each call
// would add the same board again. In an opening the first die is White's and the second Black's,
// and the higher one starts: 1 and 3 put Black on move.
const std::vector<sequence_case>& sequences()
{
    using a = table_action;
    static const std::vector<sequence_case> cases = {
        {"opening 3-1 for Black makes its 20 point, then White's 6-5 runs a back checker",
         {a::opening(1, 3, {}), a::moved(steps_of({{17, 3}, {19, 1}})), a::rolled(6, 5, {}),
          a::moved(steps_of({{24, 6}, {18, 5}}))},
         [] {
             // Black's 17 + 3 and 19 + 1 both land on 20. White's 24 - 6 = 18 and 18 - 5 = 13 take
             // one checker from 24 to 13.
             board_array b = starting_position();
             b[17].black = 2;
             b[19].black = 4;
             b[20].black = 2;
             b[24].white = 1;
             b[13].white = 6;
             return b;
         }(),
         GAME_GOES_ON, 0, 0, 1},
        {"a hit sends the blot to its bar",
         {a::opening(6, 2, {}), a::moved(steps_of({{24, 6}, {18, 2}})), a::rolled(4, 4, {}),
          a::moved(steps_of({{12, 4}}))},
         [] {
             // White's blot runs from 24 by way of 18 to 16, where Black's 12 + 4 hits it, so it
             // ends on the bar.
             board_array b = starting_position();
             b[24].white = 1;
             b[16].white = 1;
             b[12].black = 4;
             b[16].black = 1;
             b[16].white = 0;
             b[WHITE_BAR].white = 1;
             return b;
         }(),
         GAME_GOES_ON, 0, 0, 1},
        {"a double taken turns the cube to the taker",
         {a::opening(5, 4, {}), a::moved(steps_of({{13, 5}, {13, 4}})), a::of(action_kind::double_offer),
          a::of(action_kind::take)},
         after_white_54(),
         GAME_GOES_ON, 0, 0, 2},
        {"a double passed ends the game for the doubler at the cube before it",
         {a::opening(5, 4, {}), a::moved(steps_of({{13, 5}, {13, 4}})), a::of(action_kind::double_offer),
          a::of(action_kind::pass)},
         after_white_54(),
         WON_BY_BLACK, 0, 1, 1},
        {"a quit gives the other side a single game",
         {a::opening(2, 6, {}), a::of(action_kind::quit)}, starting_position(), WON_BY_WHITE, 1, 0, 1},
        {"a position set, then the last checker borne off wins a gammon",
         {position_set(make_board({{1, 1, 0}, {12, 0, 15}}), WHITE), a::rolled(3, 1, {}),
          a::moved(steps_of({{1, 3}}))},
         make_board({{12, 0, 15}}), WON_BY_WHITE, 2, 0, 1},
    };
    return cases;
}

TEST(Table, SequencesReachTheirEndAndUndoBackToTheStart)
{
    for (const sequence_case& c : sequences()) {
        SCOPED_TRACE(c.name);
        table t(0, 0, random_stream{1234});
        for (const table_action& a : c.actions)
            play(t, a);
        EXPECT_EQ(t.position(), c.position);
        EXPECT_EQ(t.state().result, c.result);
        EXPECT_EQ(t.state().score[0], c.white_score);
        EXPECT_EQ(t.state().score[1], c.black_score);
        EXPECT_EQ(t.state().cube_value, c.cube_value);
        // The replay needs a new table with the same score and stream, since t already has these
        // actions in its history.
        expect_undone_to_start(c.actions, table(0, 0, random_stream{1234}));
    }
}

TEST(Table, UndoingARollGivesBackTheStateItWasDrawnFrom)
{
    table t(3, 4, random_stream{100});
    t.apply(table_action::opening(1, 3, random_stream{100}));
    t.dice() = random_stream{555};  // the draws of the first move's animation, say
    t.apply(table_action::moved(steps_of({{1, 3}, {12, 1}})));
    // Set before the roll is applied: apply leaves the table's stream alone, and the action itself
    // names the one to go back to, 555.
    t.dice() = random_stream{777};  // what rolling White's dice drew
    t.apply(table_action::rolled(6, 6, random_stream{555}));
    EXPECT_EQ(t.state().dice, random_stream{777});
    ASSERT_TRUE(t.undo());
    EXPECT_EQ(t.state().dice, random_stream{555});  // rolling again sees the same dice
    // These two take back the move and then the opening roll, which was drawn from stream 100.
    ASSERT_TRUE(t.undo());
    ASSERT_TRUE(t.undo());
    EXPECT_EQ(t.state().dice, random_stream{100});
    EXPECT_EQ(t.state().score[0], 3);
    EXPECT_EQ(t.state().score[1], 4);
}

TEST(Table, MovesRecordTheirHitsAndSide)
{
    table t;
    t.apply(table_action::opening(6, 2, random_stream{0}));
    t.apply(table_action::moved(steps_of({{24, 6}, {18, 2}})));
    t.apply(table_action::rolled(4, 4, random_stream{0}));
    t.apply(table_action::moved(steps_of({{12, 4}, {16, 4}})));
    // White's 6-2 left a blot on 16. Black's first 4 hits it there, and the second goes on to 20,
    // which is empty.
    const checker_move& m = t.history().back().move;
    EXPECT_EQ(m.side, BLACK);
    EXPECT_TRUE(m.steps[0].hit);
    EXPECT_FALSE(m.steps[1].hit);
    EXPECT_EQ(t.state().on_roll, WHITE);
    EXPECT_EQ(t.state().die1, 0);
}

// A side's borne-off count follows from the board: 14 checkers left means one off. The third
// argument of win_kind_of chooses the match rule; without it the money rule applies. A loser with
// 13 checkers on point 13 and one on point 3 has borne one off, so it loses a backgammon for money
// but a single game in a match.
TEST(Table, WinKinds)
{
    // velk's money rule, and the standard rule of a match, where a
    // backgammon also needs the loser to have borne off nothing.
    struct win_case {
        const char* name;
        board_array b;
        colour_code winner;
        win_kind money;
        win_kind match;
    };
    const win_case cases[] = {
        {"the loser has borne off", make_board({{13, 0, 14}}), WHITE, win_kind::single, win_kind::single},
        {"the loser has borne off none", make_board({{13, 0, 15}}), WHITE, win_kind::gammon, win_kind::gammon},
        {"a checker in the winner's home board, one borne off", make_board({{13, 0, 13}, {3, 0, 1}}), WHITE,
         win_kind::backgammon, win_kind::single},
        {"a checker in the winner's home board, none borne off", make_board({{13, 0, 14}, {3, 0, 1}}), WHITE,
         win_kind::backgammon, win_kind::backgammon},
        {"a checker on the loser's bar, some borne off", make_board({{BLACK_BAR, 0, 1}, {20, 0, 5}}), WHITE,
         win_kind::backgammon, win_kind::single},
        {"Black wins, White has all 15 out of Black's home", make_board({{10, 15, 0}}), BLACK, win_kind::gammon,
         win_kind::gammon},
        {"Black wins, White on its bar", make_board({{WHITE_BAR, 1, 0}}), BLACK, win_kind::backgammon,
         win_kind::single},
        {"Black wins, White on its bar and the rest out", make_board({{WHITE_BAR, 1, 0}, {10, 14, 0}}), BLACK,
         win_kind::backgammon, win_kind::backgammon},
        {"a loaded position with fewer than 15 is no gammon", make_board({{13, 0, 10}}), WHITE, win_kind::single,
         win_kind::single},
    };
    for (const win_case& c : cases) {
        EXPECT_EQ(win_kind_of(c.b, c.winner), c.money) << c.name;
        EXPECT_EQ(win_kind_of(c.b, c.winner, true), c.match) << c.name;
    }
}

// The number after the slash is the die played, not the landing point: 13/5 takes a White checker
// from 13 to 8.
TEST(Move, TextInVelksNotation)
{
    EXPECT_EQ(move_text(steps_of({{13, 5}, {13, 4}})), "13/5 13/4");
    EXPECT_EQ(move_text(steps_of({{0, 3}, {3, 3}, {6, 3}, {9, 3}})), "0/3 3/3 6/3 9/3");
    EXPECT_EQ(move_text(checker_move{}), "");
}

}  // namespace
