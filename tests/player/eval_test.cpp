#include "player/eval.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../test_support.h"
#include "ui/settings.h"
#include "random_positions.h"

namespace {

class Eval : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_debug_level(0);
        fresh_console();
    }
    void TearDown() override { set_debug_level(0); }
};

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

TEST_F(Eval, ExamplesAndTheirMirrors)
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
        EXPECT_EQ(eval_black(c.b, 0), c.black);
        EXPECT_EQ(eval_white(mirror(c.b), 0), c.black);
    }
}

TEST_F(Eval, WhiteExamples)
{
    EXPECT_EQ(eval_white(starting_board(), 0), 51);
    EXPECT_EQ(eval_white(make_board({{3, 2, 0}, {8, 3, 0}, {10, 0, 2}, {20, 0, 3}}), 0), -26);
    EXPECT_EQ(eval_white(make_board({{3, 2, 0}}), 0), -2);
    // White's bar adds nothing for White.
    EXPECT_EQ(eval_white(make_board({{3, 2, 0}, {25, 4, 0}}), 0), -2);
}

TEST_F(Eval, NoticeOnlyAtTheEightyFirstCandidate)
{
    const board_array b = starting_board();
    for (i16 n : {0, 79, 81, 200}) {
        eval_black(b, n);
        eval_white(b, n);
        EXPECT_EQ(row_text(15, 65, 11), "           ") << n;
    }
    eval_black(b, 80);
    EXPECT_EQ(row_text(15, 65, 11), "Thinking...");
    EXPECT_EQ(cell_attr(15, 65), 7);
    eval_white(b, 80);
    EXPECT_EQ(row_text(15, 65, 11), "Hmmm.......");
}

TEST_F(Eval, DebugLevelThreeDumpsEveryPositionAndWaitsForAKey)
{
    board_array b = starting_board();
    b[9].hits = 1;
    fresh_console("ab");
    set_debug_level(3);
    eval_black(b, 5);
    std::string whites, blacks, hits;
    for (const auto& p : b) {
        char field[8];
        std::snprintf(field, sizeof field, "%02d ", p.white);
        whites += field;
        std::snprintf(field, sizeof field, "%02d ", p.black);
        blacks += field;
        std::snprintf(field, sizeof field, "%02d ", p.hits);
        hits += field;
    }
    EXPECT_EQ(row_text(21, 0, 78), whites);
    EXPECT_EQ(row_text(22, 0, 78), blacks);
    EXPECT_EQ(row_text(23, 0, 78), hits);
    EXPECT_EQ(scripted_input_left(), 1u);
    eval_white(b, 0);
    EXPECT_EQ(scripted_input_left(), 0u);

    fresh_console("ab");
    set_debug_level(2);
    eval_black(b, 5);
    EXPECT_EQ(row_trimmed(21), "");
    EXPECT_EQ(scripted_input_left(), 2u);
}

// The weight of a blot's exposure to a checker `distance` points away.
constexpr int exposure_weight[12] = {0, 11, 12, 13, 14, 15, 16, 6, 7, 5, 3, 2};

// White's evaluator written out step by step in White's own numbering, as
// an independent check of the shared implementation.
int white_by_the_steps(const board_array& s)
{
    int score = 0;
    bool black_low = false;
    for (int i = 0; i <= 14; ++i)
        black_low = black_low || s[i].black != 0;
    bool hit_high = false;
    for (int i = 15; i <= 24; ++i)
        hit_high = hit_high || s[i].hits != 0;
    if (!black_low && hit_high)
        score = 30000;

    int j = 0;
    for (int i = 1; i <= 8 && j == 0; ++i)
        if (s[i].white == 1)
            j = i;
    if (j != 0) {
        bool any_hit = false;
        for (int i = 1; i <= 24; ++i)
            any_hit = any_hit || s[i].hits != 0;
        bool black_behind = false;
        for (int i = 0; i <= j - 1; ++i)
            black_behind = black_behind || s[i].black != 0;
        bool white_out = false;
        for (int i = 9; i <= 24; ++i)
            white_out = white_out || s[i].white != 0;
        if ((any_hit || black_behind) && !white_out)
            score = -30000;
    }

    int r = 0;
    for (int i = 24; i >= 1 && r == 0; --i)
        if (s[i].white != 0)
            r = i;
    bool race = true;
    for (int i = r; i >= 1; --i)
        if (s[i].black != 0 || s[i].hits != 0)
            race = false;
    if (race) {
        for (int i = 7; i <= 24; ++i)
            score -= i * s[i].white;
        for (int i = 1; i <= 6; ++i)
            score -= s[i].white;
        return static_cast<i16>(score);
    }
    for (int i = 1; i <= 24; ++i) {
        const int q = (i - 1) / 6 + 1;
        if (s[i].white == 1) {
            int d = 18 - i;
            for (int m = i - 1; m >= 0 && m >= i - 11; --m) {
                const int b = s[m].black;
                const int h = exposure_weight[i - m];
                d += b == 1 ? h : b == 2 ? h / 2 : b >= 3 ? 2 * h : 0;
            }
            score -= (4 - q) * d;
        }
        if (s[i].white >= 2)
            score += (18 - i) + 5 * (4 - q);
        if (s[i].hits != 0) {
            score += 15 * q;
            for (int m = 1; m <= 8; ++m)
                score += s[m].white >= 2 ? 5 : s[m].white == 1 ? -3 : 0;
        }
    }
    return static_cast<i16>(score);
}

TEST_F(Eval, WhiteFollowsItsOwnSteps)
{
    std::mt19937 rng(77);
    for (int trial = 0; trial < 50000; ++trial) {
        const board_array b = random_scratch(rng);
        ASSERT_EQ(eval_white(b, 0), white_by_the_steps(b)) << "trial " << trial;
    }
}

TEST_F(Eval, WhiteIsBlackOfTheMirror)
{
    std::mt19937 rng(2024);
    for (int trial = 0; trial < 50000; ++trial) {
        const board_array b = random_scratch(rng);
        ASSERT_EQ(eval_white(b, 0), eval_black(mirror(b), 0)) << "trial " << trial;
        ASSERT_EQ(eval_black(b, 0), eval_white(mirror(b), 0)) << "trial " << trial;
    }
}

}  // namespace
