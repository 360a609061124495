// The coach's judge: its best moves are the level-2 player's, each to a
// different position, with nothing changed; its figures do not depend on
// which colour is on roll; its cube advice is the level-2 player's cube;
// and the marks of a loss.
#include "player/judge.h"
#include "player/net_match_cube.h"

#include <gtest/gtest.h>

#include <random>

#include "../test_support.h"
#include "player/move_walk.h"
#include "player/net_cube.h"
#include "player/net_player.h"
#include "random_positions.h"

namespace {

board_array played(const board_array& before, checker_move m)
{
    board_array after = before;
    play_move(after, m);
    return after;
}

TEST(Judge, BestMovesAreTheLevelTwoPlayersInOrderToOtherPositions)
{
    network_player network;
    std::mt19937 rng(29);
    for (int trial = 0; trial < 200; ++trial) {
        const board_array position = random_position(rng);
        const colour_code colour = trial % 2 == 0 ? BLACK : WHITE;
        const int die1 = trial % 6 + 1;
        const int die2 = trial / 6 % 6 + 1;
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const judged_moves judged = best_judged_moves(position, colour, die1, die2);
        const int count = count_dice(position, colour, die1, die2);
        if (count == 0) {
            EXPECT_EQ(judged.count, 0);
            continue;
        }
        char chosen[80];
        const checker_move choice = network.choose_move(position, colour, die1, die2, count, false, chosen);
        ASSERT_GE(judged.count, 1);
        EXPECT_EQ(move_text(judged.moves[0].move), chosen);
        EXPECT_EQ(played(position, judged.moves[0].move), played(position, choice));
        for (int k = 0; k < judged.count; ++k) {
            const judged_move& m = judged.moves[k];
            EXPECT_EQ(m.move.count, count);
            EXPECT_EQ(m.move.side, colour);
            const judged_position again = judge_after_move(played(position, m.move), colour);
            EXPECT_EQ(again.equity, m.figures.equity);
            for (int j = 0; j < k; ++j) {
                EXPECT_NE(played(position, m.move), played(position, judged.moves[j].move));
                // Ranked as the player ranks, in ten-thousandths of a point.
                EXPECT_LE(m.figures.equity, judged.moves[j].figures.equity + 1e-4f);
            }
        }
    }
}

TEST(Judge, FiguresAreTheSameWhicheverColourIsOnRoll)
{
    std::mt19937 rng(31);
    for (int trial = 0; trial < 100; ++trial) {
        const board_array position = random_position(rng);
        const int die1 = trial % 6 + 1;
        const int die2 = trial / 6 % 6 + 1;
        const judged_moves black = best_judged_moves(position, BLACK, die1, die2);
        const judged_moves white = best_judged_moves(mirror(position), WHITE, die1, die2);
        ASSERT_EQ(black.count, white.count);
        for (int k = 0; k < black.count; ++k) {
            EXPECT_EQ(black.moves[k].figures.equity, white.moves[k].figures.equity);
            EXPECT_EQ(mirrored_move(move_text(black.moves[k].move)), move_text(white.moves[k].move));
        }
        table_state s;
        s.points = position;
        s.on_roll = BLACK;
        s.cube_owner = CUBE_BLACK;
        const cube_figures b = judge_cube(s);
        s.points = mirror(position);
        s.on_roll = WHITE;
        s.cube_owner = CUBE_WHITE;
        const cube_figures w = judge_cube(s);
        EXPECT_EQ(b.no_double, w.no_double);
        EXPECT_EQ(b.double_take, w.double_take);
    }
}

TEST(Judge, BearingOffTheLastCheckerWinsItsPoints)
{
    struct ending {
        const char* name;
        board_array after;  // Black has borne off its last checker
        float equity;
    };
    const ending cases[] = {
        {"White has borne off: a single game", make_board({{3, 5, 0}}), 1.0f},
        {"White has borne off none: a gammon", make_board({{3, 15, 0}}), 2.0f},
        {"White still in Black's home board: a backgammon", make_board({{20, 1, 0}, {3, 14, 0}}), 3.0f},
    };
    for (const ending& e : cases)
        EXPECT_EQ(judge_after_move(e.after, BLACK).equity, e.equity) << e.name;
}

TEST(Judge, CubeAdviceIsTheLevelTwoPlayersCube)
{
    std::mt19937 rng(37);
    int seen[4] = {0, 0, 0, 0};
    for (int trial = 0; trial < 3000; ++trial) {
        table_state s;
        s.points = random_position(rng);
        s.on_roll = trial % 2 == 0 ? BLACK : WHITE;
        const bool owns = trial % 3 == 0;
        s.cube_owner = owns ? cube_owned_by(s.on_roll) : CUBE_CENTRED;
        const cube_figures f = judge_cube(s);
        const cube_advice advice = advice_of(f);
        ++seen[static_cast<int>(advice)];
        const net_outputs chances = evaluate(shipped_weights(), net_position_of(s.points, s.on_roll));
        const double_verdict verdict = net_double_verdict(chances, owns);
        EXPECT_EQ(verdict == double_verdict::double_it,
                  advice == cube_advice::double_take || advice == cube_advice::double_pass);
        EXPECT_EQ(verdict == double_verdict::too_good, advice == cube_advice::too_good);
        EXPECT_EQ(take_is_right(f), net_take_double(s.points, opponent(s.on_roll)));
    }
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_GT(seen[kind], 0) << "advice " << kind << " never given";
}

// In a match the advice is level 2's match cube at the score, and a cash
// is worth one unit (EMG) whatever the score.
TEST(Judge, MatchCubeAdviceIsTheLevelTwoPlayersAtTheScore)
{
    struct score_case {
        int length;
        std::int32_t white;
        std::int32_t black;
        bool crawford;
    };
    const score_case scores[] = {{7, 0, 0, false}, {7, 3, 5, false}, {5, 1, 3, false}, {3, 1, 1, false},
                                 {7, 6, 2, false}, {7, 2, 6, false}, {7, 6, 4, true}};
    std::mt19937 rng(41);
    int doubles = 0;
    for (const score_case& c : scores)
        for (int trial = 0; trial < 300; ++trial) {
            table_state s;
            s.points = random_position(rng);
            s.on_roll = trial % 2 == 0 ? BLACK : WHITE;
            s.match_length = c.length;
            s.score[code_of(WHITE)] = c.white;
            s.score[code_of(BLACK)] = c.black;
            s.crawford = c.crawford;
            const bool owns = trial % 3 == 0 && !c.crawford;
            s.cube_owner = owns ? cube_owned_by(s.on_roll) : CUBE_CENTRED;
            const cube_figures f = judge_cube(s);
            EXPECT_FLOAT_EQ(f.double_pass, 1.0f);
            const match_context match = match_context_of(s);
            const net_outputs chances = evaluate(shipped_weights(), net_position_of(s.points, s.on_roll));
            const double_verdict verdict = net_match_double_verdict(chances, match, s.on_roll, 1, owns);
            const cube_advice advice = advice_of(f);
            const bool doubles_here = advice == cube_advice::double_take || advice == cube_advice::double_pass;
            doubles += doubles_here ? 1 : 0;
            if (c.crawford)
                continue;  // nobody may double: the advice says so before any figure
            EXPECT_EQ(verdict == double_verdict::double_it, doubles_here)
                << c.length << " " << c.white << "-" << c.black << " trial " << trial;
        }
    EXPECT_GT(doubles, 0);
}

TEST(Judge, MarksFollowTheThresholds)
{
    const std::pair<float, error_mark> cases[] = {
        {0.0f, error_mark::none},      {0.029f, error_mark::none},   {0.030f, error_mark::doubtful},
        {0.059f, error_mark::doubtful}, {0.060f, error_mark::bad},   {0.119f, error_mark::bad},
        {0.120f, error_mark::very_bad}, {1.5f, error_mark::very_bad},
    };
    for (const auto& [loss, mark] : cases)
        EXPECT_EQ(mark_of(loss), mark) << loss;
}

}  // namespace
