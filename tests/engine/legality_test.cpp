#include "engine/legality.h"
#include "engine/legality_testing.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/side_frame.h"
#include "engine/step_rules.h"
#include "../player/random_positions.h"
#include "../test_support.h"

namespace {

struct bear_off_case {
    const char* name;
    board_array b;
    int start;
    int die;
    int black;  // expected black_may_bear_off
};

TEST(BearOff, BlackAndItsMirror)
{
    const bear_off_case cases[] = {
        {"exact die", make_board({{19, 0, 5}, {22, 0, 5}, {24, 0, 5}}), 22, 3, 1},
        {"six from 20 with 19 empty", make_board({{20, 0, 5}, {22, 0, 10}}), 20, 6, 1},
        {"six from 20 with 19 held", make_board({{19, 0, 1}, {20, 0, 5}, {22, 0, 9}}), 20, 6, 0},
        {"six from 24 with 19..23 empty", make_board({{24, 0, 15}}), 24, 6, 1},
        {"six from 24 with 23 held", make_board({{23, 0, 1}, {24, 0, 14}}), 24, 6, 0},
        {"smaller die is fine", make_board({{19, 0, 1}, {24, 0, 14}}), 24, 1, 1},
        {"checker on the bar", make_board({{0, 0, 1}, {24, 0, 14}}), 24, 1, 0},
        {"checker on 18", make_board({{18, 0, 1}, {24, 0, 14}}), 24, 6, 0},
        {"own count not looked at", make_board({{19, 0, 1}, {20, 0, 2}}), 22, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(black_may_bear_off(c.b, c.start, c.die), c.black);
        EXPECT_EQ(white_may_bear_off(mirror(c.b), 25 - c.start, c.die), c.black);
    }
}

TEST(BearOff, WhiteExamples)
{
    const board_array home = make_board({{1, 5, 0}, {3, 5, 0}, {6, 5, 0}});
    EXPECT_EQ(white_may_bear_off(home, 3, 3), 1);
    EXPECT_EQ(white_may_bear_off(home, 5, 6), 0);  // point 6 is held
    EXPECT_EQ(white_may_bear_off(make_board({{5, 5, 0}, {2, 10, 0}}), 5, 6), 1);
    EXPECT_EQ(white_may_bear_off(make_board({{25, 1, 0}, {1, 14, 0}}), 1, 1), 0);
    EXPECT_EQ(white_may_bear_off(make_board({{7, 1, 0}, {1, 14, 0}}), 1, 1), 0);
}

struct legal_case {
    const char* name;
    board_array b;
    int start;
    int die;
    int legal;
};

TEST(Legal, BlackAndItsMirror)
{
    const legal_case cases[] = {
        {"no checker on start", make_board({{5, 0, 0}, {1, 0, 2}}), 5, 1, 0},
        {"open point", make_board({{1, 0, 2}}), 1, 3, 1},
        {"own checkers", make_board({{1, 0, 2}, {4, 0, 3}}), 1, 3, 1},
        {"single opposing checker is a hit", make_board({{1, 0, 2}, {4, 1, 0}}), 1, 3, 1},
        {"two opposing checkers block", make_board({{1, 0, 2}, {4, 2, 0}}), 1, 3, 0},
        {"enter from the bar on 4", make_board({{0, 0, 1}, {4, 0, 0}}), 0, 4, 1},
        {"entry point blocked", make_board({{0, 0, 1}, {4, 3, 0}}), 0, 4, 0},
        {"bear-off allowed", make_board({{22, 0, 2}}), 22, 3, 1},
        {"bear-off with a checker outside", make_board({{22, 0, 2}, {10, 0, 1}}), 22, 3, 0},
        {"bear-off with a larger die and a checker behind", make_board({{22, 0, 2}, {20, 0, 1}}), 22, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(black_legal(c.b, c.start, c.die), c.legal);
        EXPECT_EQ(white_legal(mirror(c.b), 25 - c.start, c.die), c.legal);
    }
}

TEST(Legal, WhiteEntersFromItsBarCountingFrom25)
{
    EXPECT_EQ(white_legal(make_board({{25, 1, 0}}), 25, 4), 1);
    EXPECT_EQ(white_legal(make_board({{25, 1, 0}, {21, 0, 2}}), 25, 4), 0);
    EXPECT_EQ(white_legal(make_board({{25, 1, 0}, {20, 0, 2}}), 25, 4), 1);
}

TEST(Legal, StartOutsideTheBoardIsRefused)
{
    const board_array b = starting_board();
    EXPECT_EQ(black_legal(b, -1, 3), 0);
    EXPECT_EQ(black_legal(b, 26, 3), 0);
    EXPECT_EQ(white_legal(b, 30, 3), 0);
    EXPECT_EQ(white_legal(b, -4, 3), 0);
}

// A single step's check reads only the points its rule needs: the answer is
// the step rule's on the masks of the whole board, on random boards (some
// with every checker home), for every start from bar to point 24 and die.
TEST(Legal, StepReadsTheSameAsTheWholeBoardsMasks)
{
    std::mt19937 rng(2024);
    for (int trial = 0; trial < 2000; ++trial) {
        const board_array b = random_position(rng);
        const side_masks black = masks_in<BLACK>(b);
        const side_masks white = masks_in<WHITE>(b);
        for (int p = step_rules::BAR; p <= step_rules::LAST_POINT; ++p)
            for (int die = step_rules::DIE_MIN; die <= step_rules::DIE_MAX; ++die) {
                ASSERT_EQ(black_legal(b, p, die), step_rules::legal(black.own, black.blocked, p, die))
                    << "trial " << trial << " black from " << p << " with " << die;
                ASSERT_EQ(white_legal(b, 25 - p, die), step_rules::legal(white.own, white.blocked, p, die))
                    << "trial " << trial << " white from " << 25 - p << " with " << die;
            }
    }
}

TEST(Step, HitRemovesTheBlotAndCountsIt)
{
    board_array b = make_board({{1, 0, 2}, {4, 1, 0}, {25, 0, 0}});
    const int black_hit = black_apply(b, 1, 3);
    EXPECT_EQ(black_hit, 1);
    EXPECT_EQ(b[1].black, 1);
    EXPECT_EQ(b[4].black, 1);
    EXPECT_EQ(b[4].white, 0);
    EXPECT_EQ(b[4].hits, 1);
    EXPECT_EQ(b[25].white, 0);  // not on White's bar
    black_take_back(b, 1, 3, black_hit);
    EXPECT_EQ(b, make_board({{1, 0, 2}, {4, 1, 0}}));

    board_array w = mirror(make_board({{1, 0, 2}, {4, 1, 0}}));
    const int white_hit = white_apply(w, 24, 3);
    EXPECT_EQ(white_hit, 1);
    EXPECT_EQ(w[21].white, 1);
    EXPECT_EQ(w[21].black, 0);
    EXPECT_EQ(w[21].hits, 1);
    EXPECT_EQ(w[0].black, 0);
    white_take_back(w, 24, 3, white_hit);
    EXPECT_EQ(w, mirror(make_board({{1, 0, 2}, {4, 1, 0}})));
}

TEST(Step, BearOffChangesOnlyTheStartPoint)
{
    const board_array before = make_board({{22, 0, 2}, {24, 0, 1}, {3, 2, 0}});
    board_array b = before;
    EXPECT_EQ(black_apply(b, 22, 5), 0);
    board_array expected = before;
    expected[22].black = 1;
    EXPECT_EQ(b, expected);
    black_take_back(b, 22, 5, 0);
    EXPECT_EQ(b, before);

    board_array w = mirror(before);
    EXPECT_EQ(white_apply(w, 3, 5), 0);
    EXPECT_EQ(w, mirror(expected));
    white_take_back(w, 3, 5, 0);
    EXPECT_EQ(w, mirror(before));
}

// Two steps land on the point where only the first hit: taking back the
// second leaves the hit in place; taking back the first undoes it.
TEST(Step, SecondLandingOnAHitPointLeavesTheHitWhenTakenBack)
{
    const board_array before = make_board({{1, 0, 1}, {2, 0, 1}, {4, 1, 0}});
    board_array b = before;
    const int first_hit = black_apply(b, 1, 3);
    board_array after_first = b;
    const int second_hit = black_apply(b, 2, 2);
    EXPECT_EQ(first_hit, 1);
    EXPECT_EQ(second_hit, 0);
    EXPECT_EQ(b[4].black, 2);
    EXPECT_EQ(b[4].white, 0);
    EXPECT_EQ(b[4].hits, 1);
    black_take_back(b, 2, 2, second_hit);
    EXPECT_EQ(b, after_first);
    black_take_back(b, 1, 3, first_hit);
    EXPECT_EQ(b, before);

    // It also handles a checker that hits, moves on, and another
    // that lands on the same point afterwards.
    board_array e = before;
    const bool h1 = black_apply(e, 1, 3);
    board_array after_hit = e;
    const bool h2 = black_apply(e, 4, 2);
    board_array after_on = e;
    const bool h3 = black_apply(e, 2, 2);
    EXPECT_TRUE(h1);
    EXPECT_FALSE(h2);
    EXPECT_FALSE(h3);
    black_take_back(e, 2, 2, h3);
    EXPECT_EQ(e, after_on);
    black_take_back(e, 4, 2, h2);
    EXPECT_EQ(e, after_hit);
    black_take_back(e, 1, 3, h1);
    EXPECT_EQ(e, before);
}

TEST(BarRule, Cases)
{
    struct {
        std::vector<int> starts;
        int k;
        int ok;
    } cases[] = {
        {{7, 8}, 0, 1}, {{0, 0, 7}, 2, 1}, {{0, 7}, 2, 0}, {{25, 25}, 2, 1},
        {{0, 7}, 1, 1}, {{7, 0}, 1, 0},    {{0, 0, 0, 0}, 4, 1}, {{0, 0, 0, 12}, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar_rule_ok(c.starts.data(), c.k), c.ok) << "k " << c.k;
}

// Random legal steps applied in a row, then taken back in reverse order,
// restore every counter after each take-back.
template <typename Legal, typename Apply, typename TakeBack>
void check_take_backs(Legal legal, Apply apply, TakeBack take_back, int first_start, int step)
{
    std::mt19937 rng(1234);
    int hits_seen = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        board_array b = random_position(rng);
        std::vector<board_array> history;
        std::vector<std::array<int, 3>> steps;  // start, die, hit
        const int length = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int n = 0; n < length; ++n) {
            const int die = std::uniform_int_distribution<int>(1, 6)(rng);
            std::vector<int> starts;
            for (int p = first_start, k = 0; k < 25; p += step, ++k)
                if (legal(b, p, die))
                    starts.push_back(p);
            if (starts.empty())
                break;
            const int s = starts[std::uniform_int_distribution<size_t>(0, starts.size() - 1)(rng)];
            history.push_back(b);
            const bool hit = apply(b, s, die);
            hits_seen += hit;
            steps.push_back({s, die, hit});
        }
        while (!steps.empty()) {
            const auto st = steps.back();
            take_back(b, st[0], st[1], st[2]);
            ASSERT_EQ(b, history.back()) << "trial " << trial;
            steps.pop_back();
            history.pop_back();
        }
    }
    EXPECT_GT(hits_seen, 100);
}

TEST(Step, TakeBacksRestoreRandomBoards)
{
    check_take_backs(black_legal, black_apply, black_take_back, 0, 1);
    check_take_backs(white_legal, white_apply, white_take_back, 25, -1);
}

}  // namespace
