#include "player/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../test_support.h"
#include "engine/legality.h"
#include "player/search_walk.h"
#include "ui/settings.h"
#include "random_positions.h"
#include "screen/console.h"

namespace {

// What the test evaluators saw.
std::vector<board_array> seen;
std::vector<i16> seen_n;
std::vector<i16> scripted_scores;

i16 constant_eval(const board_array&, i16) { return 0; }

i16 recording_eval(const board_array& s, i16 n)
{
    seen.push_back(s);
    seen_n.push_back(n);
    return n < static_cast<i16>(scripted_scores.size()) ? scripted_scores[n] : 0;
}

struct outcome {
    i16 count;
    std::string text;
};

// Mode 0, then mode 1 when the side can move, on `pos` as the live board.
outcome run(i16 colour, const board_array& pos, i16 d1, i16 d2, evaluator eval)
{
    board = pos;
    i16 count = -1;
    char text[80] = "untouched";
    auto search = colour == BLACK ? search_black_using : search_white_using;
    search(d1, d2, 0, count, text, eval);
    if (count > 0)
        search(d1, d2, 1, count, text, eval);
    EXPECT_EQ(board, pos) << "the live board changed";
    return {count, text};
}

outcome run_real(i16 colour, const board_array& pos, i16 d1, i16 d2)
{
    board = pos;
    i16 count = -1;
    char text[80] = "untouched";
    auto search = colour == BLACK ? search_black : search_white;
    search(d1, d2, 0, count, text);
    if (count > 0)
        search(d1, d2, 1, count, text);
    return {count, text};
}

class Search : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_debug_level(0);
        fresh_console();
        seen.clear();
        seen_n.clear();
        scripted_scores.clear();
    }
};

const board_array one_on_bar =
    make_board({{0, 0, 1}, {12, 0, 14}, {3, 2, 0}, {24, 13, 0}});
const board_array two_on_bar =
    make_board({{0, 0, 2}, {12, 0, 13}, {3, 2, 0}, {24, 13, 0}});
const board_array one_die_only = make_board({{10, 0, 1}, {24, 0, 14}, {13, 2, 0}, {14, 2, 0}, {16, 2, 0},
                                             {17, 2, 0}, {18, 2, 0}, {19, 2, 0}, {1, 3, 0}});
const board_array bearing_off = make_board({{20, 0, 13}, {22, 0, 2}, {5, 2, 0}});
const board_array shut_out = make_board({{0, 0, 1}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0},
                                         {6, 2, 0}, {12, 0, 14}, {20, 3, 0}});
const board_array blocked_at_7 = make_board({{1, 0, 1}, {24, 0, 14}, {7, 2, 0}, {3, 0, 0}});
const board_array blocked_at_9 = make_board({{1, 0, 1}, {24, 0, 14}, {9, 2, 0}});

struct search_case {
    const char* name;
    board_array b;
    i16 d1;
    i16 d2;
    i16 count;
    const char* text;  // Black's move when every candidate scores the same
};

TEST_F(Search, TiesKeepTheFirstCandidateForBothColours)
{
    const search_case cases[] = {
        {"start 3-1", starting_board(), 3, 1, 2, "1/3 1/1"},
        {"start 1-3", starting_board(), 1, 3, 2, "1/1 1/3"},
        {"start 6-6", starting_board(), 6, 6, 4, "1/6 1/6 12/6 12/6"},
        {"enter first, 3-5", one_on_bar, 3, 5, 2, "0/5 5/3"},
        {"enter first, 5-3", one_on_bar, 5, 3, 2, "0/5 5/3"},
        {"two on the bar, 3-5", two_on_bar, 3, 5, 1, "0/5"},
        {"two on the bar, 5-3", two_on_bar, 5, 3, 1, "0/5"},
        {"one die only", one_die_only, 2, 5, 1, "10/2"},
        {"bearing off", bearing_off, 6, 5, 2, "20/6 20/5"},
        {"shut out", shut_out, 4, 2, 0, "untouched"},
        {"double blocked after two steps", blocked_at_7, 2, 2, 2, "1/2 3/2"},
        {"double blocked after three steps", blocked_at_9, 2, 2, 3, "1/2 3/2 5/2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const outcome black = run(BLACK, c.b, c.d1, c.d2, constant_eval);
        EXPECT_EQ(black.count, c.count);
        EXPECT_EQ(black.text, c.text);
        const outcome white = run(WHITE, mirror(c.b), c.d1, c.d2, constant_eval);
        EXPECT_EQ(white.count, c.count);
        EXPECT_EQ(white.text, c.count == 0 ? std::string("untouched") : mirrored_move(c.text));
    }
}

TEST_F(Search, WhiteFromTheStart)
{
    EXPECT_EQ(run(WHITE, starting_board(), 3, 1, constant_eval).text, "24/3 24/1");
}

TEST_F(Search, CandidatesComeInWalkOrderWithTheirNumbers)
{
    run(BLACK, one_die_only, 2, 5, recording_eval);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen_n, (std::vector<i16>{0, 1}));
    EXPECT_EQ(seen[0][12].black, 1);  // 10/2
    EXPECT_EQ(seen[1][15].black, 1);  // 10/5

    seen.clear();
    run(BLACK, bearing_off, 6, 5, recording_eval);
    ASSERT_EQ(seen.size(), 2u);  // 20/6 20/5, then 20/5 20/6
    for (const auto& s : seen) {
        EXPECT_EQ(s[20].black, 11);
        EXPECT_EQ(s[22].black, 2);
    }
}

TEST_F(Search, OnlyAStrictlyGreaterScoreReplacesTheBest)
{
    struct {
        std::vector<i16> scores;
        const char* text;
    } cases[] = {
        {{1, 1}, "10/2"},
        {{1, 2}, "10/5"},
        {{2, 1}, "10/2"},
        {{-32768, -32768}, "10/2"},  // no candidate beats the start: the first is kept
        {{-32768, -32767}, "10/5"},
    };
    for (const auto& c : cases) {
        scripted_scores = c.scores;
        EXPECT_EQ(run(BLACK, one_die_only, 2, 5, recording_eval).text, c.text);
    }
}

TEST_F(Search, CandidateCountsOfDoubles)
{
    // Black spread over seven points with nothing in the way of its 1s.
    const board_array seven_points = make_board({{1, 0, 2}, {3, 0, 2}, {5, 0, 2}, {7, 0, 2}, {9, 0, 2},
                                                 {11, 0, 2}, {14, 0, 3}, {22, 5, 0}, {23, 5, 0}, {24, 5, 0}});
    run(BLACK, starting_board(), 2, 2, recording_eval);
    EXPECT_EQ(seen.size(), 538u);
    seen.clear();
    run(BLACK, starting_board(), 6, 6, recording_eval);
    EXPECT_EQ(seen.size(), 71u);
    seen.clear();
    run(BLACK, seven_points, 1, 1, recording_eval);
    EXPECT_GT(seen.size(), 4000u);
    seen.clear();
    run(WHITE, mirror(seven_points), 1, 1, recording_eval);
    EXPECT_GT(seen.size(), 4000u);
}

TEST_F(Search, ModeZeroNeitherScoresNorDraws)
{
    put_text(15, 65, "XXXXXXXXXXX", 3);
    board = starting_board();
    i16 count = -1;
    char text[80] = "untouched";
    search_black_using(1, 1, 0, count, text, recording_eval);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::string(text), "untouched");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(row_text(15, 65, 11), "XXXXXXXXXXX");
}

TEST_F(Search, ModeOneClearsTheNoticeArea)
{
    for (i16 colour : {BLACK, WHITE}) {
        put_text(15, 65, "XXXXXXXXXXX", 3);
        run(colour, starting_board(), 3, 1, constant_eval);  // few candidates: no notice
        EXPECT_EQ(row_text(15, 65, 11), "           ");
        EXPECT_EQ(cell_attr(15, 65), 7);
        EXPECT_EQ(cell_attr(15, 75), 7);
    }
    // With count 0 the text says so, and the area is cleared too.
    put_text(15, 65, "XXXXXXXXXXX", 3);
    board = starting_board();
    i16 count = 0;
    char text[80] = "";
    search_black(3, 1, 1, count, text);
    EXPECT_EQ(std::string(text), "software bug?");
    EXPECT_EQ(row_text(15, 65, 11), "           ");
}

TEST_F(Search, EvaluatorSeesHitsNotCheckersOnThePointHit)
{
    // Black 10 and 11 can both reach White's blot on 13 with 3-2.
    const board_array b = make_board({{10, 0, 1}, {11, 0, 1}, {19, 0, 13}, {13, 1, 0}, {6, 14, 0}});
    run(BLACK, b, 3, 2, recording_eval);
    int hit_positions = 0;
    int doubled_up = 0;
    for (const auto& s : seen) {
        EXPECT_EQ(s[13].white + s[13].hits, 1);
        EXPECT_EQ(s[25].white, 0);
        hit_positions += s[13].hits;
        doubled_up += s[13].black == 2 && s[13].hits == 1;
    }
    EXPECT_GE(hit_positions, 3);  // 10/3 11/2, 11/2 10/3, 10/3 13/2 ...
    EXPECT_EQ(doubled_up, 2);
}

// Every sequence of steps, in both dice orders: the longest that begins by
// entering the checkers on the bar.
int longest_passing(i16 colour, board_array& s, const i16* dice, int depth, int max, i16* starts, int bar)
{
    int best = 0;
    for (int k = 0; k < 25 && depth < max; ++k) {
        const i16 p = static_cast<i16>(colour == BLACK ? k : 25 - k);
        const i16 die = dice[depth];
        if (!(colour == BLACK ? black_legal(s, p, die) : white_legal(s, p, die)))
            continue;
        const i16 hit = colour == BLACK ? black_apply(s, p, die) : white_apply(s, p, die);
        starts[depth] = p;
        if (bar_rule_ok(starts, static_cast<i16>(std::min(bar, depth + 1))))
            best = std::max(best, depth + 1);
        best = std::max(best, longest_passing(colour, s, dice, depth + 1, max, starts, bar));
        if (colour == BLACK)
            black_take_back(s, p, die, hit);
        else
            white_take_back(s, p, die, hit);
    }
    return best;
}

int reference_count(i16 colour, board_array s, i16 d1, i16 d2)
{
    const int bar = colour == BLACK ? s[0].black : s[25].white;
    i16 starts[4];
    const i16 first[4] = {d1, d2, d1, d2};
    const i16 second[4] = {d2, d1, d1, d2};
    const int max = d1 == d2 ? 4 : 2;
    return std::max(longest_passing(colour, s, first, 0, max, starts, bar),
                    longest_passing(colour, s, second, 0, max, starts, bar));
}

// The chosen text names count legal steps that enter first.
bool plays_legally(i16 colour, board_array s, const std::string& text, int count)
{
    std::istringstream in(text);
    std::string group;
    std::vector<i16> starts;
    const int bar = colour == BLACK ? s[0].black : s[25].white;
    while (in >> group) {
        int p = 0;
        int d = 0;
        if (std::sscanf(group.c_str(), "%d/%d", &p, &d) != 2)
            return false;
        const i16 sp = static_cast<i16>(p);
        const i16 sd = static_cast<i16>(d);
        if (!(colour == BLACK ? black_legal(s, sp, sd) : white_legal(s, sp, sd)))
            return false;
        colour == BLACK ? black_apply(s, sp, sd) : white_apply(s, sp, sd);
        starts.push_back(sp);
    }
    return static_cast<int>(starts.size()) == count &&
           bar_rule_ok(starts.data(), static_cast<i16>(std::min<int>(bar, count))) == 1;
}

TEST_F(Search, RandomPositionsCountPlayAndMirror)
{
    std::mt19937 rng(31337);
    int counts_seen[5] = {};
    for (int trial = 0; trial < 4000; ++trial) {
        const board_array b = random_position(rng);
        const i16 d1 = static_cast<i16>(std::uniform_int_distribution<int>(1, 6)(rng));
        const i16 d2 = static_cast<i16>(std::uniform_int_distribution<int>(1, 6)(rng));
        SCOPED_TRACE("trial " + std::to_string(trial));
        const outcome black = run_real(BLACK, b, d1, d2);
        ASSERT_EQ(black.count, reference_count(BLACK, b, d1, d2));
        ++counts_seen[black.count];
        if (black.count > 0) {
            ASSERT_TRUE(plays_legally(BLACK, b, black.text, black.count)) << black.text;
        }
        const outcome white = run_real(WHITE, mirror(b), d1, d2);
        ASSERT_EQ(white.count, black.count);
        if (black.count > 0) {
            ASSERT_EQ(white.text, mirrored_move(black.text));
        }
    }
    for (int c = 0; c <= 4; ++c)
        EXPECT_GT(counts_seen[c], 0) << "no position with count " << c;
}

}  // namespace
