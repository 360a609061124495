// The evaluation of a position just after a move: the program's (the
// mover's board) and the tests' plain reference, on the rules' examples.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "../test_support.h"
#include "player/mover_board.h"
#include "random_positions.h"
#include "reference_search.h"

namespace {

// The program's score, after checking that the reference agrees.
i16 eval_black(const board_array& s)
{
    EXPECT_EQ(reference_eval(BLACK, s), score_scratch(BLACK, s));
    return score_scratch(BLACK, s);
}
i16 eval_white(const board_array& s)
{
    EXPECT_EQ(reference_eval(WHITE, s), score_scratch(WHITE, s));
    return score_scratch(WHITE, s);
}

board_array with_hits(board_array b, std::initializer_list<int> points)
{
    for (int p : points)
        b[p].hits = 1;
    return b;
}

struct eval_case {
    const char* name;
    board_array b;
    int black;
};

TEST(Eval, ExamplesAndTheirMirrors)
{
    const board_array race = make_board({{3, 2, 0}, {8, 3, 0}, {10, 0, 2}, {20, 0, 3}});
    const board_array blot_exposed = make_board({{3, 2, 0}, {24, 1, 0}, {20, 0, 1}, {22, 0, 2}});
    const board_array quiet_blot = make_board({{6, 1, 0}, {13, 2, 0}, {5, 0, 1}, {20, 0, 2}});
    const eval_case cases[] = {
        {"starting position", starting_board(), 51},
        {"after a quiet move", make_board({{1, 0, 2}, {12, 0, 5}, {17, 0, 2}, {19, 0, 4}, {20, 0, 2},
                                           {6, 5, 0}, {8, 3, 0}, {13, 5, 0}, {24, 2, 0}}), 79},
        {"race", race, -33},
        {"race ignores White's bar", make_board({{3, 2, 0}, {8, 3, 0}, {10, 0, 2}, {20, 0, 3}, {25, 1, 0}}), -33},
        {"contact from a checker on 24", make_board({{3, 2, 0}, {8, 3, 0}, {10, 0, 2}, {20, 0, 3}, {24, 1, 0}}), 36},
        {"far hit", with_hits(make_board({{2, 3, 0}, {5, 2, 0}, {7, 2, 0}, {1, 0, 2}, {9, 0, 1}, {18, 0, 2}}), {9}),
         30063},
        {"exposed blot", blot_exposed, -30051},
        {"exposed blot, Black's bar not looked at",
         make_board({{0, 0, 1}, {3, 2, 0}, {24, 1, 0}, {20, 0, 1}, {22, 0, 2}}), -30051},
        {"blot in quarter 4 costs nothing", quiet_blot, 28},
        {"Black's bar adds nothing", make_board({{0, 0, 3}, {6, 1, 0}, {13, 2, 0}, {5, 0, 1}, {20, 0, 2}}), 28},
        {"danger from White's bar", make_board({{22, 2, 0}, {25, 3, 0}, {2, 1, 0}, {18, 0, 1}, {5, 0, 2}}), -62},
        {"no Black checkers", make_board({{3, 2, 0}, {13, 4, 0}}), 0},
        {"no Black checkers, a far hit", with_hits(make_board({{3, 2, 0}}), {5}), 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eval_black(c.b), c.black);
        EXPECT_EQ(eval_white(mirror(c.b)), c.black);
    }
}

TEST(Eval, WhiteExamples)
{
    EXPECT_EQ(eval_white(starting_board()), 51);
    EXPECT_EQ(eval_white(make_board({{3, 2, 0}, {8, 3, 0}, {10, 0, 2}, {20, 0, 3}})), -26);
    EXPECT_EQ(eval_white(make_board({{3, 2, 0}})), -2);
    // White's bar adds nothing for White.
    EXPECT_EQ(eval_white(make_board({{3, 2, 0}, {25, 4, 0}})), -2);
}

TEST(Eval, WhiteIsBlackOfTheMirror)
{
    std::mt19937 rng(2024);
    for (int trial = 0; trial < 50000; ++trial) {
        const board_array b = random_scratch(rng);
        ASSERT_EQ(score_scratch(WHITE, b), score_scratch(BLACK, mirror(b))) << "trial " << trial;
        ASSERT_EQ(score_scratch(BLACK, b), score_scratch(WHITE, mirror(b))) << "trial " << trial;
    }
}

}  // namespace

namespace {

// The masks' counts: the inline count against the standard one, on the
// edges of every byte and on random masks.
TEST(MoverBoard, PointsInCountsEverySetBit)
{
    std::vector<std::uint32_t> masks = {0u, ~0u, 0x80000000u, 0x1ffffffu, 0x01010101u, 0xfefefefeu};
    for (int i = 0; i < 32; ++i)
        masks.push_back(1u << i);
    std::mt19937 rng(5);
    for (int n = 0; n < 10000; ++n)
        masks.push_back(static_cast<std::uint32_t>(rng()));
    for (const std::uint32_t m : masks)
        ASSERT_EQ(points_in(m), std::popcount(m)) << std::hex << m;
}

}  // namespace
