// The coach's rows: the judge's best moves with their equities (each one
// typed is played), the cube advice before the roll with its reasons when
// the side may not double, and the advice to the side doubled.
#include "ui/hint.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "../player/random_positions.h"
#include "../test_support.h"
#include "player/move_walk.h"
#include "ui/help.h"
#include "ui/notation.h"
#include "ui_support.h"

namespace {

// With the dice left at 0 the table stands before the roll, as the cube tests need it. Fields not
// set here keep their defaults, so a case about the cube's owner, its value or the Crawford game
// must set them afterwards.
table_state on_roll(const board_array& b, colour_code side, int die1 = 0, int die2 = 0)
{
    table_state s;
    s.points = b;
    s.on_roll = side;
    s.die1 = die1;
    s.die2 = die2;
    s.first_turn = false;
    return s;
}

// The race positions of the cube's cases: Black (on roll) with two
// checkers on each of its home points, White with two on each of its
// points 2 to 6 and one more on `last`.
board_array race(int last)
{
    // Each entry is point, white, black. Black moves up and needs 42 pips; White moves down and
    // needs 40 plus `last`, so race(7) is 42 against 47 and race(9) is 42 against 49. The sides
    // are already past each other, so only the race counts.
    return make_board({{19, 0, 2}, {20, 0, 2}, {21, 0, 2}, {22, 0, 2}, {23, 0, 2}, {24, 0, 2}, {6, 2, 0},
                       {5, 2, 0}, {4, 2, 0}, {3, 2, 0}, {2, 2, 0}, {last, 1, 0}});
}

TEST(MoveHint, TheBestThreeWithEquitiesLossesAndChancesEachOnePlayable)
{
    std::mt19937 rng(41);
    for (int trial = 0; trial < 60; ++trial) {
        // The first six trials play the opening position with 1-2, 2-3 and so on to 6-1. After
        // that die2 changes once in six trials, so random positions meet every pair of dice,
        // doubles included.
        const board_array position = trial < 6 ? starting_board() : random_position(rng);
        const colour_code side = trial % 2 == 0 ? BLACK : WHITE;
        const int die1 = trial % 6 + 1;
        const int die2 = trial < 6 ? (trial + 1) % 6 + 1 : trial / 6 % 6 + 1;
        SCOPED_TRACE(testing::Message() << "trial " << trial << " " << die1 << "-" << die2);
        fresh_console();
        show_position(position);
        show_move_hint(on_roll(position, side, die1, die2));
        const judged_moves judged = best_judged_moves(position, side, die1, die2);
        const int count = count_dice(position, side, die1, die2);
        // Without a playable move there is no best move to measure the others against, so the
        // trial ends before moves[0] is read.
        if (count == 0) {
            EXPECT_EQ(row_trimmed(SHOWN_FIRST_ROW), "No move can be played with this roll.");
            continue;
        }
        const float best = judged.moves[0].figures.equity;
        for (int k = 0; k < SHOWN_ROWS; ++k) {
            const std::string row = row_trimmed(SHOWN_FIRST_ROW + k);
            // A position may offer fewer moves than there are rows; the rows left over must stay
            // blank.
            if (k >= judged.count) {
                EXPECT_EQ(row, "");
                continue;
            }
            const judged_move& m = judged.moves[k];
            std::smatch parts;
            // The groups are rank, move, equity and the rest. The move is matched lazily, so the
            // padding before the equity stays out of it. `parts` points into `row`, which
            // therefore has to be a named string that outlives it.
            ASSERT_TRUE(std::regex_match(row, parts, std::regex(R"((\d)\. (\S+(?: \S+)*?) +([+-]\d\.\d{3})(.*))")))
                << row;
            EXPECT_EQ(parts[1], std::to_string(k + 1));
            EXPECT_EQ(parts[2], move_text(m.move));
            EXPECT_EQ(parts[3], equity_text(m.figures.equity));
            const std::string rest = parts[4];
            if (k == 0)
                EXPECT_EQ(rest, "          " + chances_text(m.figures.chances)) << row;
            else
                EXPECT_EQ(rest, "  " + equity_text(m.figures.equity - best)) << row;
            // Typed at the prompt, the move shown reads and is played.
            const screen_switched_off quiet;
            // `count` is the number of steps the roll demands, so a suggestion that left a
            // playable die unused would be rejected here.
            checker_move typed;
            EXPECT_TRUE(read_move(position, side, die1, die2, std::string(parts[2]).c_str(), count, typed));
            EXPECT_EQ(typed.count, count);
        }
    }
}

TEST(MoveHint, RowsFitTheScreenWithFourSteps)
{
    // Doubles played by four checkers make the longest moves.
    std::mt19937 rng(43);
    for (int trial = 0; trial < 40; ++trial) {
        const board_array position = random_position(rng);
        const int die = trial % 6 + 1;
        fresh_console();
        show_move_hint(on_roll(position, BLACK, die, die));
        // The comparison is strict because a text cut off at the screen's edge could fill exactly
        // SCREEN_COLS columns.
        for (int k = 0; k < SHOWN_ROWS; ++k)
            EXPECT_LT(row_trimmed(SHOWN_FIRST_ROW + k).size(), static_cast<std::size_t>(SCREEN_COLS));
    }
}

TEST(MoveHint, FiguresReadForEitherColour)
{
    EXPECT_EQ(equity_text(0.1234f), "+0.123");
    // A small loss rounds to zero and must then carry a plus; plain signed formatting would give
    // -0.000.
    EXPECT_EQ(equity_text(-0.0004f), "+0.000");
    EXPECT_EQ(equity_text(-2.5f), "-2.500");
    // Only the first, second and fourth figures appear in the text.
    EXPECT_EQ(chances_text(net_outputs{0.551f, 0.142f, 0.01f, 0.098f, 0.0f}), "win 55.1 %, gammon 14.2 % / 9.8 %");
}

struct cube_case {
    const char* name;
    board_array position;  // Black on roll
    cube_owner_code owner;
    int cube_value;
    bool crawford;
    const char* first_row;  // the start of row 21
};

TEST(CubeHint, AdviceOrWhyNot)
{
    // Black needs 60 pips against White's 135, and ten White checkers are still outside their
    // home, so a gammon is likely.
    const board_array too_good = make_board({{19, 0, 3}, {20, 0, 3}, {21, 0, 3}, {22, 0, 3}, {23, 0, 3},
                                             {13, 5, 0}, {8, 5, 0}, {6, 5, 0}});
    // race(9) comes back in five cases, so that between them only the cube's state or the Crawford
    // rule changes the answer.
    const cube_case cases[] = {
        {"the opening", starting_board(), CUBE_CENTRED, 1, false, "Cube: No double.  win "},
        {"a race a little ahead", race(7), CUBE_CENTRED, 1, false, "Cube: Double, take.  win "},
        {"a race well ahead", race(9), CUBE_CENTRED, 1, false, "Cube: Double, pass.  win "},
        {"a race well ahead, holding the cube", race(9), CUBE_BLACK, 2, false, "Cube: Double, pass.  win "},
        {"closed in with gammons", too_good, CUBE_CENTRED, 1, false, "Cube: Too good to double.  win "},
        {"the cube the other side's", race(9), CUBE_WHITE, 2, false, "You may not double: White owns the cube."},
        {"the cube at its limit", race(9), CUBE_BLACK, 64, false, "You may not double: the cube is at 64"},
        {"the Crawford game", race(9), CUBE_CENTRED, 1, true, "You may not double: this is the Crawford game"},
    };
    for (const cube_case& c : cases) {
        SCOPED_TRACE(c.name);
        table_state s = on_roll(c.position, BLACK);
        s.cube_owner = c.owner;
        s.cube_value = c.cube_value;
        s.crawford = c.crawford;
        fresh_console();
        show_cube_hint(s);
        const std::string first = row_trimmed(SHOWN_FIRST_ROW);
        // rfind from position 0 can match only at the start, which makes it a prefix test; the
        // figures that follow are left open.
        EXPECT_EQ(first.rfind(c.first_row, 0), 0u) << first;
        const cube_figures f = judge_cube(s);
        const std::string second = row_trimmed(SHOWN_FIRST_ROW + 1);
        // A null reason means the side may double. The pass then reads +1.000 even with the cube
        // at 2, since equities are counted in units of the current cube.
        if (why_no_double_advice(s) == nullptr)
            EXPECT_EQ(second, "No double " + equity_text(f.no_double) + "   Double, take " + equity_text(f.double_take) +
                                  "   Double, pass +1.000");
        else
            EXPECT_EQ(second.rfind("Equity " + equity_text(f.no_double) + ", win ", 0), 0u) << second;
    }
}

TEST(CubeHint, TheSideDoubledIsToldToTakeOrPass)
{
    const struct {
        board_array position;  // Black doubles
        const char* advice;
    } cases[] = {
        {race(7), "Advice: Take.  Take "},
        {race(9), "Advice: Pass.  Take "},
    };
    for (const auto& c : cases) {
        fresh_console();
        // Black stays on roll as the doubler, although the advice is meant for White.
        const table_state s = on_roll(c.position, BLACK);
        show_take_hint(s);
        const cube_figures f = judge_cube(s);
        // judge_cube figures from Black's side, so the take is negated for White: a double_take
        // above 1 would cost White more than the 1.000 lost by passing.
        EXPECT_EQ(row_trimmed(SHOWN_FIRST_ROW),
                  c.advice + equity_text(-f.double_take) + "   Pass -1.000");
        EXPECT_EQ(row_trimmed(SHOWN_FIRST_ROW + 1), "Your chances: " + chances_text(other_side_view(f.chances)) + ".");
    }
}

}  // namespace
