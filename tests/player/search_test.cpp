/*
 * Checks the move search from both ends: which candidates it walks and in what order, and which
 * move it finally writes. Most cases run the counting search first and hand its count to the
 * choosing walk, here with a scorer that returns scripted scores and records each position it is
 * given. The records sit in globals that grow from run to run, so the fixture empties them before
 * each test and some tests do so between runs. Positions are written for Black and mirrored for
 * White, whose answer must be the mirror image. Random positions are then played with the
 * program's own scoring and compared with a plain recursive count.
 */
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
#include "engine/legality_testing.h"
#include "player/candidate_walk.h"
#include "random_positions.h"

namespace {

// What the test scorers saw, and the scores they give by candidate number.
std::vector<board_array> seen;
// Kept in step with seen: the number each recorded candidate had within its own run.
std::vector<int> seen_n;
std::vector<int> scripted_scores;

// Gives candidate n the scripted score n (0 beyond the script) and records
// the position in the board's numbering; scores every candidate applied.
struct scripted_scorer {
    using score = int;
    // The scores and the records come from position() alone; before_last_steps and
    // after_quiet_step return mere fillers.
    static constexpr bool SCORES_QUIET_STEPS = false;
    colour_code colour;
    int n = 0;  // candidates scored so far in this search
    struct node {};
    node before_last_steps(const mover_board&) const { return {}; }
    score after_quiet_step(const mover_board&, const node&, int, int) const { return 0; }
    score position(const mover_board& b)
    {
        // Counted before use, so the candidate's own number is n - 1: the first reads
        // scripted_scores[0]. With an empty script every candidate scores 0 and all tie.
        ++n;
        seen.push_back(board_numbering(b, colour));
        seen_n.push_back(n - 1);
        return n - 1 < static_cast<int>(scripted_scores.size()) ? scripted_scores[static_cast<std::size_t>(n - 1)] : 0;
    }
};

// The text stays "untouched" when the side cannot move, which shows that nothing was written.
struct outcome {
    int count;
    std::string text;
};

// The counting search, then the walk with the scripted scorer and the first
// best when the side can move, on `pos`.
outcome run(colour_code colour, const board_array& pos, int d1, int d2)
{
    // The search works on the global board, so the position is copied in for each run and compared
    // with the original afterwards.
    board = pos;
    char text[80] = "untouched";
    const int count = counting_search(board, colour, d1, d2);
    if (count > 0) {
        // A new scorer for each run starts the numbering at 0 again, although seen keeps what
        // earlier runs recorded.
        scripted_scorer scorer{colour};
        first_best<int> best;
        walk_candidates(board, colour, d1, d2, count, scorer, best, search_hooks{});
        write_move_text(best.starts, best.dice, count, text);
    }
    EXPECT_EQ(board, pos) << "the position searched changed";
    return {count, text};
}

// As run(), but classic_search scores and writes the move itself, so the script and the records
// play no part.
outcome run_real(colour_code colour, const board_array& pos, int d1, int d2)
{
    board = pos;
    char text[80] = "untouched";
    const int count = counting_search(board, colour, d1, d2);
    if (count > 0)
        classic_search(board, colour, d1, d2, count, text);
    return {count, text};
}

class Search : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive a test, so whatever an earlier one left has to go before the next
        // starts.
        fresh_console();
        seen.clear();
        seen_n.clear();
        scripted_scores.clear();
    }
};

// Entries read point, White's checkers, Black's checkers, and point 0 is Black's bar. White holds
// 3, so of a 3-5 only the 5 enters, in whichever order the dice come.
const board_array one_on_bar =
    make_board({{0, 0, 1}, {12, 0, 14}, {3, 2, 0}, {24, 13, 0}});
// As above with a second checker on the bar: the 3 cannot bring it in, so a 3-5 plays one step
// only.
const board_array two_on_bar =
    make_board({{0, 0, 2}, {12, 0, 13}, {3, 2, 0}, {24, 13, 0}});
// With 2-5 the checker on 10 can go to 12 or to 15, but the other die then leads to 17, which
// White holds. The fourteen on 24 cannot bear off while it is outside home.
const board_array one_die_only = make_board({{10, 0, 1}, {24, 0, 14}, {13, 2, 0}, {14, 2, 0}, {16, 2, 0},
                                             {17, 2, 0}, {18, 2, 0}, {19, 2, 0}, {1, 3, 0}});
// All of Black is home and 20 is its rearmost point, so the 5 bears off exactly and the 6 may bear
// off from there as well.
const board_array bearing_off = make_board({{20, 0, 13}, {22, 0, 2}, {5, 2, 0}});
// White holds all six entry points, so the checker on the bar cannot come in and no other may
// move.
const board_array shut_out = make_board({{0, 0, 1}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0},
                                         {6, 2, 0}, {12, 0, 14}, {20, 3, 0}});
// With 2-2 the lone checker goes 1, 3, 5 and stops before White's point 7: two steps of four.
const board_array blocked_at_7 = make_board({{1, 0, 1}, {24, 0, 14}, {7, 2, 0}, {3, 0, 0}});
// The same run with the block two points further on allows a third step, to 7.
const board_array blocked_at_9 = make_board({{1, 0, 1}, {24, 0, 14}, {9, 2, 0}});

struct search_case {
    const char* name;
    board_array b;
    int d1;
    int d2;
    int count;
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
        const outcome black = run(BLACK, c.b, c.d1, c.d2);
        EXPECT_EQ(black.count, c.count);
        EXPECT_EQ(black.text, c.text);
        // The mirrored position must give White the same count and the mirrored text, so one row
        // covers both colours.
        const outcome white = run(WHITE, mirror(c.b), c.d1, c.d2);
        EXPECT_EQ(white.count, c.count);
        EXPECT_EQ(white.text, c.count == 0 ? std::string("untouched") : mirrored_move(c.text));
    }
}

TEST_F(Search, WhiteFromTheStart)
{
    // With no script all scores tie and the first candidate stands. White's walk starts from its
    // bar and goes down from 24, so its rear checkers come first.
    EXPECT_EQ(run(WHITE, starting_board(), 3, 1).text, "24/3 24/1");
}

TEST_F(Search, CandidatesComeInWalkOrderWithTheirNumbers)
{
    run(BLACK, one_die_only, 2, 5);
    ASSERT_EQ(seen.size(), 2u);
    // The first die's candidates come before the second's: 10/2 is number 0 and 10/5 number 1.
    EXPECT_EQ(seen_n, (std::vector<int>{0, 1}));
    EXPECT_EQ(seen[0][12].black, 1);  // 10/2
    EXPECT_EQ(seen[1][15].black, 1);  // 10/5

    // Only seen is emptied here, as the numbers are not looked at again.
    seen.clear();
    run(BLACK, bearing_off, 6, 5);
    ASSERT_EQ(seen.size(), 2u);  // 20/6 20/5, then 20/5 20/6
    // Each order of the dice is a candidate of its own, though both end in the same position: 13 -
    // 2 = 11 checkers left on 20.
    for (const auto& s : seen) {
        EXPECT_EQ(s[20].black, 11);
        EXPECT_EQ(s[22].black, 2);
    }
}

TEST_F(Search, OnlyAStrictlyGreaterScoreReplacesTheBest)
{
    struct {
        std::vector<int> scores;
        const char* text;
    } cases[] = {
        {{1, 1}, "10/2"},
        {{1, 2}, "10/5"},
        {{2, 1}, "10/2"},
        {{-32768, -32768}, "10/2"},  // no candidate beats the start: the first is kept
        {{-32768, -32767}, "10/5"},
    };
    for (const auto& c : cases) {
        // run() does not clear the script, so each row has to replace it.
        scripted_scores = c.scores;
        EXPECT_EQ(run(BLACK, one_die_only, 2, 5).text, c.text);
    }
}

// When only one die of a roll can be played, either die may be: the single
// steps of both are candidates, in either order of the roll, and the score
// alone decides which is played.
TEST_F(Search, WhenOnlyOneDieCanBePlayedEitherMayBeChosen)
{
    for (const auto& roll : {std::pair<int, int>{2, 5}, std::pair<int, int>{5, 2}}) {
        for (colour_code colour : {BLACK, WHITE}) {
            const board_array pos = colour == BLACK ? one_die_only : mirror(one_die_only);
            std::vector<int> dice_seen;
            search_hooks hooks;
            hooks.candidate_observer = [&](const int*, const int* dice, int length, double) {
                // A fatal assertion leaves only this lambda; the search itself goes on.
                ASSERT_EQ(length, 1);
                dice_seen.push_back(dice[0]);
            };
            // The board is set by hand because the search is called directly here, with hooks that
            // run() does not take.
            board = pos;
            char text[80] = "";
            const int count = counting_search(board, colour, roll.first, roll.second, hooks);
            ASSERT_EQ(count, 1);
            classic_search(board, colour, roll.first, roll.second, count, text, hooks);
            // The die rolled first is tried first, so the dice seen follow the order of the roll.
            EXPECT_EQ(dice_seen, (std::vector<int>{roll.first, roll.second}));
            for (const auto& pick : {std::pair<std::vector<int>, const char*>{{1, 2}, "10/5"}, {{2, 1}, "10/2"}}) {
                // The scores are swapped for 5-2 so that each stays with its die: {1, 2} becomes
                // {2, 1}, the 5 is now candidate 0 with score 2, and 10/5 is still the choice.
                scripted_scores = roll.first == 2 ? pick.first : std::vector<int>{pick.first[1], pick.first[0]};
                const std::string expected = colour == BLACK ? pick.second : mirrored_move(pick.second);
                EXPECT_EQ(run(colour, pos, roll.first, roll.second).text, expected);
            }
        }
    }
}

TEST_F(Search, CandidateCountsOfDoubles)
{
    // Black spread over seven points with nothing in the way of its 1s.
    const board_array seven_points = make_board({{1, 0, 2}, {3, 0, 2}, {5, 0, 2}, {7, 0, 2}, {9, 0, 2},
                                                 {11, 0, 2}, {14, 0, 3}, {22, 5, 0}, {23, 5, 0}, {24, 5, 0}});
    run(BLACK, starting_board(), 2, 2);
    // Orders of the same steps count separately, so this is the number of sequences and not of end
    // positions.
    EXPECT_EQ(seen.size(), 538u);
    // run() appends to seen, so without this the next size would include the candidates above.
    seen.clear();
    run(BLACK, starting_board(), 6, 6);
    // Sixes can be played from 1, 12 and 17, which gives 3^4 = 81 orders of four. Nine need three
    // or more checkers from 1, which has two, and one needs four from 17, which has three: 81 - 10
    // = 71.
    EXPECT_EQ(seen.size(), 71u);
    seen.clear();
    run(BLACK, seven_points, 1, 1);
    EXPECT_GT(seen.size(), 4000u);
    seen.clear();
    run(WHITE, mirror(seven_points), 1, 1);
    EXPECT_GT(seen.size(), 4000u);
}

// What a search reported through its hooks, in order: "c" for a candidate,
// "long" and "end" for its progress.
std::vector<std::string> reports;

// Both hooks write to the same list, which is what lets a test check how candidates and progress
// interleave.
search_hooks reporting_hooks(colour_code expected_colour)
{
    search_hooks hooks;
    hooks.candidate_observer = [](const int*, const int*, int, double) { reports.push_back("c"); };
    hooks.progress = [expected_colour](colour_code colour, search_progress progress) {
        EXPECT_EQ(colour, expected_colour);
        reports.push_back(progress == search_progress::long_search ? "long" : "end");
    };
    return hooks;
}

std::vector<std::string> candidates_then(std::size_t candidates, std::vector<std::string> rest)
{
    // Builds an expected list: so many "c" entries, then the rest as given.
    std::vector<std::string> r(candidates, "c");
    r.insert(r.end(), rest.begin(), rest.end());
    return r;
}

TEST_F(Search, CountingNeitherScoresNorReports)
{
    reports.clear();
    board = starting_board();
    // All four steps of the double are found, yet neither hook may have fired.
    EXPECT_EQ(counting_search(board, BLACK, 1, 1, reporting_hooks(BLACK)), 4);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Search, ChoosingReportsALongSearchAtTheEightyFirstCandidateAndItsEnd)
{
    for (colour_code colour : {BLACK, WHITE}) {
        SCOPED_TRACE(colour_name(colour));
        const board_array start = colour == BLACK ? starting_board() : mirror(starting_board());
        board = start;
        char text[80] = "";
        int count = 2;
        reports.clear();
        classic_search(board, colour, 3, 1, count, text, reporting_hooks(colour));
        EXPECT_EQ(reports, candidates_then(31, {"end"}));  // few candidates: no notice

        count = 4;
        reports.clear();
        classic_search(board, colour, 2, 2, count, text, reporting_hooks(colour));
        // The notice falls between the 80th and the 81st candidate, so 80 come before it, 538 - 80
        // = 458 after it, and the end closes the list.
        std::vector<std::string> expected = candidates_then(80, {"long"});
        expected.insert(expected.end(), 538 - 80, "c");
        expected.push_back("end");
        EXPECT_EQ(reports, expected);
    }
    // With count 0 the text says so, and the end is reported too.
    board = starting_board();
    int count = 0;
    char text[80] = "";
    reports.clear();
    classic_search(board, BLACK, 3, 1, count, text, reporting_hooks(BLACK));
    EXPECT_EQ(std::string(text), "software bug?");
    EXPECT_EQ(reports, std::vector<std::string>{"end"});
}

TEST_F(Search, TheObserverSeesEverySearchOnce)
{
    std::vector<search_call> calls;
    std::vector<std::string> texts;
    search_hooks hooks;
    hooks.observer = [&](const search_call& call) {
        calls.push_back(call);
        // Counting has no text to report and passes null, which must not be made into a string.
        // The text is copied at once, as it stood when the observer was called.
        texts.push_back(call.text == nullptr ? "(none)" : call.text);
        EXPECT_EQ(call.position, starting_board());
    };
    board = starting_board();
    char text[80] = "";
    const int count = counting_search(board, WHITE, 3, 1, hooks);
    classic_search(board, WHITE, 3, 1, count, text, hooks);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].colour, WHITE);
    EXPECT_EQ(calls[0].task, search_task::count_dice);
    EXPECT_EQ(calls[1].task, search_task::choose_move);
    EXPECT_EQ(calls[1].count, 2);
    EXPECT_EQ(calls[1].die1, 3);
    EXPECT_EQ(calls[1].die2, 1);
    // Matching the final text shows that the observer is called after the move is written, not
    // while the buffer is still empty.
    EXPECT_EQ(texts, (std::vector<std::string>{"(none)", text}));
}

TEST_F(Search, EvaluatorSeesHitsNotCheckersOnThePointHit)
{
    // Black 10 and 11 can both reach White's blot on 13 with 3-2.
    const board_array b = make_board({{10, 0, 1}, {11, 0, 1}, {19, 0, 13}, {13, 1, 0}, {6, 14, 0}});
    run(BLACK, b, 3, 2);
    int hit_positions = 0;
    int doubled_up = 0;
    for (const auto& s : seen) {
        // In every candidate the blot is either still on 13 or recorded there as one hit, never
        // both and never lost.
        EXPECT_EQ(s[13].white + s[13].hits, 1);
        // A hit checker is not put on White's bar in the positions scored.
        EXPECT_EQ(s[25].white, 0);
        hit_positions += s[13].hits;
        doubled_up += s[13].black == 2 && s[13].hits == 1;
    }
    EXPECT_GE(hit_positions, 3);  // 10/3 11/2, 11/2 10/3, 10/3 13/2 ...
    // Both checkers land on 13 in just two sequences, 10/3 11/2 and 11/2 10/3.
    EXPECT_EQ(doubled_up, 2);
}

// Every sequence of steps, in both dice orders: the longest that begins by
// entering the checkers on the bar.
int longest_passing(colour_code colour, board_array& s, const int* dice, int depth, int max, int* starts, int bar)
{
    // Tries every start at this depth and takes the longest result of the deeper calls. s and
    // starts are shared by all depths, so each step is taken back before the next is tried.
    int best = 0;
    for (int k = 0; k < 25 && depth < max; ++k) {
        const int p = colour == BLACK ? k : 25 - k;
        const int die = dice[depth];
        if (!(colour == BLACK ? black_legal(s, p, die) : white_legal(s, p, die)))
            continue;
        const bool hit = colour == BLACK ? black_apply(s, p, die) : white_apply(s, p, die);
        starts[depth] = p;
        // A sequence that fails is not counted, but the recursion below still extends it.
        if (bar_rule_ok(starts, std::min(bar, depth + 1)))
            best = std::max(best, depth + 1);
        best = std::max(best, longest_passing(colour, s, dice, depth + 1, max, starts, bar));
        if (colour == BLACK)
            black_take_back(s, p, die, hit);
        else
            white_take_back(s, p, die, hit);
    }
    return best;
}

// The board comes by value, so the steps are played on a copy.
int reference_count(colour_code colour, board_array s, int d1, int d2)
{
    const int bar = colour == BLACK ? s[0].black : s[25].white;
    int starts[4];
    // A mixed roll uses only the first two entries, the two orders of the dice. For a double the
    // lists are equal and the second pass merely repeats the first.
    const int first[4] = {d1, d2, d1, d2};
    const int second[4] = {d2, d1, d1, d2};
    const int max = d1 == d2 ? 4 : 2;
    return std::max(longest_passing(colour, s, first, 0, max, starts, bar),
                    longest_passing(colour, s, second, 0, max, starts, bar));
}

// The chosen text names count legal steps that enter first.
bool plays_legally(colour_code colour, board_array s, const std::string& text, int count)
{
    std::istringstream in(text);
    std::string group;
    std::vector<int> starts;
    const int bar = colour == BLACK ? s[0].black : s[25].white;
    while (in >> group) {
        int p = 0;
        int d = 0;
        // A group is a start and a die, not a start and an end: 10/2 moves from 10 by 2.
        if (std::sscanf(group.c_str(), "%d/%d", &p, &d) != 2)
            return false;
        if (!(colour == BLACK ? black_legal(s, p, d) : white_legal(s, p, d)))
            return false;
        // The step is applied so that the next group is judged on the board it leaves.
        colour == BLACK ? black_apply(s, p, d) : white_apply(s, p, d);
        starts.push_back(p);
    }
    // The number of steps must match too, so a legal move that is too short or too long fails.
    return static_cast<int>(starts.size()) == count &&
           bar_rule_ok(starts.data(), std::min(bar, count));
}

TEST_F(Search, RandomPositionsCountPlayAndMirror)
{
    // The fixed seed makes a failing trial come up again under the number in its trace.
    std::mt19937 rng(31337);
    int counts_seen[5] = {};
    for (int trial = 0; trial < 4000; ++trial) {
        const board_array b = random_position(rng);
        const int d1 = std::uniform_int_distribution<int>(1, 6)(rng);
        const int d2 = std::uniform_int_distribution<int>(1, 6)(rng);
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
            // Mirrored text asks more than equal counts: scoring and tie-breaking must also treat
            // both colours alike.
            ASSERT_EQ(white.text, mirrored_move(black.text));
        }
    }
    // Makes sure the trials covered each possible count. Counts of 3 and 4 come only from doubles,
    // so they could be missing unnoticed.
    for (int c = 0; c <= 4; ++c)
        EXPECT_GT(counts_seen[c], 0) << "no position with count " << c;
}

}  // namespace
