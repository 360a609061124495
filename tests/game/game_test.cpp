#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "game/game.h"
#include "player/book.h"
#include "test_support.h"

namespace {

// The settings with the classic player in every seat the computer plays.
run_settings seated(const run_settings& s) { return with_players(s, computer_level::classic); }

class Game : public ::testing::Test {
protected:
    void SetUp() override
    {
        opening = predict_opening(seeded_stream(1234).state);
        book_move = opening_book_move(opening) + "\n";
    }

    // Both sides human, board not flipped, the dice after the opening roll
    // typed. Returns the winner; `cube` is the cube's value at the end.
    colour_code run(const std::string& script, std::int32_t games_played = 0)
    {
        fresh_console(script.c_str());
        random_stream dice = seeded_stream(1234);
        run_totals totals{games_played, 5, 7};
        colour_code winner = WHITE;
        cube = 0;
        try {
            const table end = play(run_settings{0, false, false, false, dice_source::typed}, totals, dice);
            winner = winner_of(end.state().result);
            cube = end.state().cube_value;
        } catch (const end_of_input&) {
            ADD_FAILURE() << "the scripted input ran out";
        }
        EXPECT_EQ(scripted_input_left(), 0u);
        return winner;
    }

    opening_roll opening{};
    std::string book_move;
    int cube = 0;
};

TEST_F(Game, OpeningRollAndTheFirstMoveWithItsDice)
{
    const colour_code loser = opponent(opening.starter);
    EXPECT_EQ(run(book_move + "q\ny"), opening.starter);
    EXPECT_EQ(cube, 1);
    char text[80];
    std::snprintf(text, sizeof text, "%s starts with a %d, %d", colour_name(opening.starter), opening.die1, opening.die2);
    EXPECT_EQ(row_trimmed(opening.starter == WHITE ? 18 : 19), text);
    std::snprintf(text, sizeof text, "%s rolls a %d.", colour_name(loser), loser == WHITE ? opening.die1 : opening.die2);
    EXPECT_EQ(row_trimmed(loser == WHITE ? 18 : 19), text);
    EXPECT_EQ(row_trimmed(20), "Do you really want to quit?");
    EXPECT_EQ(row_trimmed(22), "");  // no tally in the first game
}

TEST_F(Game, TallyLineFromTheSecondGameOn)
{
    run(book_move + "q\ny", 3);
    EXPECT_EQ(row_trimmed(22), "Played 3 games, white wins 5, black wins 7.");
}

TEST_F(Game, RefusedQuitAsksAgain)
{
    // The refusal leaves the game going; the second quit is asked again and taken.
    EXPECT_EQ(run(book_move + "q\nnQuit\ny"), opening.starter);
    EXPECT_EQ(row_trimmed(20), "Do you really want to quit?");
}

// The side after the starter loads a position it can win from at once,
// rolls typed dice and bears off its last checker.
TEST_F(Game, TypedDiceAndLoadToAWin)
{
    const colour_code winner = opponent(opening.starter);
    const std::string load = winner == WHITE ? "load\n1 1 0\n24 0 2\n\n" : "load\n24 0 1\n1 2 0\n\n";
    const std::string last = winner == WHITE ? "1/2\n" : "24/2\n";
    EXPECT_EQ(run(book_move + load + "roll\n" + "2 1\n" + last), winner);
    EXPECT_EQ(row_trimmed(winner == WHITE ? 18 : 19), std::string(colour_name(winner)) + " rolls a 2 and a 1");
    EXPECT_EQ(cube, 1);
}

TEST_F(Game, DeclinedDoubleEndsTheGameForTheDoubler)
{
    const colour_code doubler = opponent(opening.starter);
    EXPECT_EQ(run(book_move + "double\n" + "xn"), doubler);
    const std::string question = std::string(colour_name(doubler)) + " doubles. Do you accept? No.";
    EXPECT_EQ(row_trimmed(doubler == WHITE ? 18 : 19), question);
    EXPECT_EQ(cube, 1);
}

TEST_F(Game, AcceptedDoubleTurnsTheCubeAndTheDoublerRolls)
{
    const colour_code doubler = opponent(opening.starter);
    const std::string load = doubler == WHITE ? "load\n1 1 0\n24 0 2\n\n" : "load\n24 0 1\n1 2 0\n\n";
    const std::string last = doubler == WHITE ? "1/2\n" : "24/2\n";
    EXPECT_EQ(run(book_move + load + "d\ny" + "2 1\n" + last), doubler);
    EXPECT_EQ(cube, 2);
    // The taker holds the cube: White's place is at the top, Black's at the bottom.
    const int top = opening.starter == WHITE ? 2 : 12;
    EXPECT_EQ(row_text(top + 1, 27, 5), "\xB3 2 \xB3");
    EXPECT_EQ(row_text(7, 27, 5), "     ");
}

TEST_F(Game, ShutOutSideNeitherDoublesNorRolls)
{
    const colour_code mover = opponent(opening.starter);
    const colour_code shut_out = opening.starter;
    // The shut-out side has one checker on its bar; the mover holds all six of its entry points.
    const std::string load = mover == WHITE ? "load\n0 0 1\n24 0 14\n1 2 0\n2 2 0\n3 2 0\n4 2 0\n5 2 0\n6 2 0\n13 3 0\n\n"
                                            : "load\n25 1 0\n1 14 0\n24 0 2\n23 0 2\n22 0 2\n21 0 2\n20 0 2\n19 0 2\n12 0 3\n\n";
    const std::string move = mover == WHITE ? "13/6 13/5\n" : "12/6 12/5\n";
    // After the shut-out turn the mover is at its roll prompt again and quits.
    EXPECT_EQ(run(book_move + load + "roll\n6 5\n" + move + "q\ny"), shut_out);
    const int row = shut_out == WHITE ? 18 : 19;
    EXPECT_EQ(row_trimmed(row), std::string(colour_name(shut_out)) + " can not play.");
    EXPECT_EQ(cell_attr(row, 0), 13);
}

TEST_F(Game, RollThatCannotBeUsed)
{
    const colour_code mover = opponent(opening.starter);
    // The mover's only checker is on its bar and the 6 and 5 entry points are closed.
    const std::string load = mover == WHITE ? "load\n25 1 0\n19 0 2\n20 0 2\n1 0 13\n\n"
                                            : "load\n0 0 1\n6 2 0\n5 2 0\n24 13 0\n\n";
    // The next side (the starter) quits at its roll prompt.
    EXPECT_EQ(run(book_move + load + "roll\n6 5\n" + "q\ny"), mover);
    const int row = mover == WHITE ? 18 : 19;
    EXPECT_EQ(row_trimmed(row), std::string(colour_name(mover)) + " rolls a 6 and a 5 and can not move.");
    EXPECT_EQ(cell_attr(row, 18), 7);
    EXPECT_EQ(cell_attr(row, 24), 13);
}

TEST_F(Game, RejectedMovesAskAgain)
{
    EXPECT_EQ(run("\n13-6\n" + book_move + "q\ny"), opening.starter);
}

// The computer wins the opening roll and plays its book move at once: the
// move follows the opening message after one blank column. The human then
// quits at its first roll prompt.
TEST(ComputerOpening, MoveAnnouncedAfterTheOpeningRoll)
{
    const struct {
        std::uint16_t seed;
        colour_code computer;
        int row;
        const char* announcement;
        const char* other_row;
    } cases[] = {
        {9, WHITE, 18, "White starts with a 5, 3  and moves 6/3 8/5", "Black rolls a 3."},
        {10, WHITE, 18, "White starts with a 6, 1  and moves 13/6 8/1", "Black rolls a 1."},
        {1, BLACK, 19, "Black starts with a 3, 5  and moves 19/3 17/5", "White rolls a 3."},
        {14, BLACK, 19, "Black starts with a 4, 6  and moves 1/6/4", "White rolls a 4."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announcement);
        fresh_console("q\ny");
        random_stream dice = seeded_stream(c.seed);
        run_totals totals{0, 0, 0};
        const bool computer_white = c.computer == WHITE;
        const table end = play(seated({0, computer_white, !computer_white, !computer_white}), totals, dice);
        EXPECT_EQ(winner_of(end.state().result), c.computer);
        EXPECT_EQ(row_trimmed(c.row), c.announcement);
        const std::size_t blank = std::string(c.announcement).find("  and moves ");
        EXPECT_EQ(blank, 24u) << "the opening message is 24 characters; one blank column follows it";
        for (int col = 0; col < 40; ++col)
            EXPECT_EQ(cell_attr(c.row, col), 7);
        EXPECT_EQ(row_trimmed(c.row == 18 ? 19 : 18), c.other_row);
        EXPECT_EQ(scripted_input_left(), 0u);
    }
}

// The computer, far ahead before its roll, doubles the human; the human's
// answer turns the cube (and the computer then rolls and bears off) or ends
// the game. Black, the human, starts; every roll after the opening is typed.
TEST(ComputerDouble, OfferedBeforeItsRollAndAnswered)
{
    const struct {
        const char* answer;
        const char* white_row;  // its beginning
        int cube;
        const char* cube_middle_row;  // Black holds a turned cube at the bottom of the bar
    } cases[] = {
        {"n", "White doubles. Do you accept? No.", 1, "     "},
        // Taken: the doubler rolls in the same turn, over the question.
        {"y2 1\n", "White rolls a 2 and a 1 and moves ", 2, "\xB3 2 \xB3"},
    };
    const opening_roll opening = predict_opening(1);
    ASSERT_EQ(opening.starter, BLACK);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Black's book move; White's typed dice and its move; Black loads a
        // race that White leads by far, rolls and runs; White doubles.
        const std::string script = opening_book_move(opening) + "\n" + "6 5\n" + "load\n1 2 0\n12 0 2\n\n" +
                                   "roll\n" + "2 1\n" + "12/2 12/1\n" + c.answer;
        fresh_console(script.c_str());
        random_stream dice = seeded_stream(1);
        run_totals totals{0, 0, 0};
        try {
            const table end = play(seated({0, true, false, false, dice_source::typed}), totals, dice);
            EXPECT_EQ(winner_of(end.state().result), WHITE);
            EXPECT_EQ(end.state().cube_value, c.cube);
        } catch (const end_of_input&) {
            ADD_FAILURE() << "the scripted input ran out";
        }
        EXPECT_EQ(row_text(18, 0, static_cast<int>(std::strlen(c.white_row))), c.white_row);
        EXPECT_EQ(row_text(13, 27, 5), c.cube_middle_row);
        EXPECT_EQ(scripted_input_left(), 0u);
    }
}

TEST(CanEnter, ClosedBoardsShutOut)
{
    struct case_ {
        board_array b;
        colour_code colour;
        int expected;
    };
    const case_ cases[] = {
        {make_board({{1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {6, 2, 0}}), BLACK, 1},
        {make_board({{0, 0, 1}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {6, 2, 0}}), BLACK, 0},
        {make_board({{0, 0, 3}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 1, 0}, {6, 2, 0}}), BLACK, 1},
        {make_board({{25, 1, 0}, {19, 0, 2}, {20, 0, 2}, {21, 0, 2}, {22, 0, 2}, {23, 0, 2}, {24, 0, 3}}), WHITE, 0},
        {make_board({{25, 1, 0}, {19, 0, 2}, {20, 0, 2}, {21, 0, 2}, {22, 0, 2}, {23, 0, 2}}), WHITE, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(can_enter(c.b, c.colour), c.expected);
}

TEST(SelfPlay, GamesEndWithTheSameResultForTheSameSeed)
{
    for (std::uint16_t seed : {1, 2, 3}) {
        colour_code winners[2];
        board_array finals[2];
        random_stream after[2];
        for (int run = 0; run < 2; ++run) {
            fresh_console();
            random_stream dice = seeded_stream(seed);
            run_totals totals{0, 0, 0};
            const table end = play(seated({1, true, true, false}), totals, dice);
            winners[run] = winner_of(end.state().result);
            finals[run] = end.position();
            after[run] = dice;
        }
        EXPECT_EQ(winners[0], winners[1]);
        EXPECT_EQ(finals[0], finals[1]);
        EXPECT_EQ(after[0], after[1]) << "the run goes on with the same stream";
    }
}

}  // namespace

namespace {

// A game whose dice come from a die source: every die the game uses is the
// source's next, in order (the opening's pair again while it is equal), a
// side shut out on the bar draws none, and the table's own stream is left
// alone. Self-play games with the dice of a stream, until one has had a
// shut-out.
TEST(SuppliedDice, EveryDieComesFromTheSourceInOrder)
{
    random_stream source = seeded_stream(77);
    bool shut_out_seen = false;
    for (int game = 0; game < 400 && !shut_out_seen; ++game) {
        SCOPED_TRACE(game);
        fresh_console();
        std::vector<int> drawn;
        const die_source die = [&] {
            drawn.push_back(source.die());
            return drawn.back();
        };
        std::vector<int> used;  // the dice the game's events carry, in the order they were drawn
        game_hooks hooks;
        hooks.opening_rolled = [&](const opening_roll_event& e) {
            ASSERT_GE(drawn.size(), 2u);
            for (std::size_t k = 0; k + 2 < drawn.size(); k += 2)
                EXPECT_EQ(drawn[k], drawn[k + 1]) << "an opening pair is drawn again only when it is equal";
            const int white = drawn[drawn.size() - 2];
            const int black = drawn.back();
            EXPECT_EQ(e.side, white > black ? WHITE : BLACK);
            EXPECT_EQ(std::minmax(e.die1, e.die2), std::minmax(white, black));
            used = drawn;
        };
        bool opening_move = true;
        hooks.rolled = [&](const roll_event& e) {
            if (!std::exchange(opening_move, false)) {
                used.push_back(e.die1);
                used.push_back(e.die2);
            }
        };
        hooks.shut_out = [&](const shut_out_event&) { shut_out_seen = true; };
        const table end = play(seated({1, true, true, false}), run_totals{0, 0, 0}, die, hooks);
        EXPECT_TRUE(end.over());
        EXPECT_EQ(end.state().dice, random_stream{}) << "the table's stream is not drawn from";
        EXPECT_EQ(used, drawn);
    }
    EXPECT_TRUE(shut_out_seen);
}

}  // namespace
