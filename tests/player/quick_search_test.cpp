// The move search's fast walk against the plain walk and a plain reading of
// the evaluation rules: the same candidates in the same order, the same
// scores, the same count and the same move, on many random positions with
// hits, blots and checkers on the bar.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../test_support.h"
#include "player/eval.h"
#include "player/mover_board.h"
#include "player/search.h"
#include "player/search_walk.h"
#include "random_positions.h"
#include "ui/settings.h"

namespace {

// The evaluation of a position just after a Black move, step by step as
// the rules state it, with no shortcut shared with the program.
int reference_eval_black(const board_array& s)
{
    auto any_white = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (s[i].white != 0)
                return true;
        return false;
    };
    auto any_hit = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (s[i].hits != 0)
                return true;
        return false;
    };
    auto any_black = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (s[i].black != 0)
                return true;
        return false;
    };

    int score = 0;
    if (!any_white(11, 25) && any_hit(1, 10))
        score = 30000;
    int j = 0;
    for (int i = 24; i >= 17 && j == 0; --i)
        if (s[i].black == 1)
            j = i;
    if (j != 0 && (any_hit(1, 24) || any_white(j + 1, 25)) && !any_black(1, 16))
        score = -30000;

    int r = 25;
    for (int i = 24; i >= 1; --i)
        if (s[i].black != 0)
            r = i;
    if (!any_white(r, 24) && !any_hit(r, 24)) {
        for (int i = 1; i <= 18; ++i)
            score -= (25 - i) * s[i].black;
        for (int i = 19; i <= 24; ++i)
            score -= s[i].black;
        return score;
    }
    for (int i = 24; i >= 1; --i) {
        const int q = (24 - i) / 6 + 1;
        if (s[i].black == 1) {
            int d = i - 7;
            for (int m = i + 1; m <= 25 && m <= i + 11; ++m) {
                const int h = hit_chances[m - i];
                if (s[m].white == 1)
                    d += h;
                else if (s[m].white == 2)
                    d += h / 2;
                else if (s[m].white >= 3)
                    d += 2 * h;
            }
            score -= (4 - q) * d;
        }
        if (s[i].black >= 2)
            score += (i - 7) + 5 * (4 - q);
        if (s[i].hits != 0) {
            score += 15 * q;
            for (int m = 24; m >= 17; --m) {
                if (s[m].black >= 2)
                    score += 5;
                if (s[m].black == 1)
                    score -= 3;
            }
        }
    }
    return score;
}

// White's evaluation is Black's on the mirrored board.
int reference_eval(i16 colour, const board_array& s)
{
    return reference_eval_black(colour == BLACK ? s : mirror(s));
}

i16 mover_board_eval(i16 colour, const board_array& s)
{
    mover_board b;
    if (colour == BLACK)
        load_black_view(b, s);
    else
        load_white_view(b, s);
    return score_position(b);
}

struct candidate {
    std::vector<i16> starts;
    std::vector<i16> dice;
    i16 score;
    bool operator==(const candidate&) const = default;
};

std::vector<candidate> candidates;
i16 reference_colour = BLACK;

i16 recording_reference(const board_array& s, i16)
{
    const i16 score = static_cast<i16>(reference_eval(reference_colour, s));
    candidates.push_back({{}, {}, score});
    return score;
}

void record_quick(const i16* starts, const i16* dice, int length, i16 score)
{
    candidates.push_back({std::vector<i16>(starts, starts + length), std::vector<i16>(dice, dice + length), score});
}

struct search_result {
    i16 count;
    std::string text;
    std::vector<i16> scores;
};

search_result plain_search(i16 colour, i16 d1, i16 d2)
{
    reference_colour = colour;
    candidates.clear();
    auto search = colour == BLACK ? search_black_using : search_white_using;
    i16 count = 0;
    char text[80] = "";
    search(d1, d2, 0, count, text, recording_reference);
    if (count > 0)
        search(d1, d2, 1, count, text, recording_reference);
    search_result r{count, text, {}};
    for (const candidate& c : candidates)
        r.scores.push_back(c.score);
    return r;
}

search_result quick_search(i16 colour, i16 d1, i16 d2, std::vector<candidate>& seen)
{
    candidates.clear();
    candidate_observer = record_quick;
    auto search = colour == BLACK ? search_black : search_white;
    i16 count = 0;
    char text[80] = "";
    search(d1, d2, 0, count, text);
    if (count > 0)
        search(d1, d2, 1, count, text);
    candidate_observer = nullptr;
    seen = candidates;
    search_result r{count, text, {}};
    for (const candidate& c : candidates)
        r.scores.push_back(c.score);
    return r;
}

class QuickSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        fresh_console();
    }
};

TEST_F(QuickSearch, EvaluationMatchesThePlainRules)
{
    std::mt19937 rng(12);
    int with_hits = 0;
    int with_bar = 0;
    for (int n = 0; n < 20000; ++n) {
        const board_array s = random_scratch(rng);
        for (i16 colour : {BLACK, WHITE}) {
            const int expected = reference_eval(colour, s);
            ASSERT_EQ(mover_board_eval(colour, s), expected) << "colour " << colour << " position " << n;
            ASSERT_EQ((colour == BLACK ? eval_black : eval_white)(s, 0), expected);
        }
        with_hits += s[5].hits + s[20].hits != 0;
        with_bar += s[0].black + s[25].white != 0;
    }
    EXPECT_GT(with_hits, 1000);
    EXPECT_GT(with_bar, 1000);
}

// The two walks, fed the same live boards and rolls: the fast one's scores
// are checked against the reference evaluation of the position the plain
// walk hands to its evaluator, candidate by candidate.
TEST_F(QuickSearch, SameCandidatesScoresCountsAndMovesAsThePlainWalk)
{
    std::mt19937 rng(1212);
    int scored = 0;
    int hitting_moves = 0;
    int bar_moves = 0;
    for (int n = 0; n < 3000; ++n) {
        const board_array pos = random_position(rng);
        const i16 d1 = static_cast<i16>(std::uniform_int_distribution<int>(1, 6)(rng));
        const i16 d2 = static_cast<i16>(std::uniform_int_distribution<int>(1, 6)(rng));
        for (i16 colour : {BLACK, WHITE}) {
            board = pos;
            const search_result plain = plain_search(colour, d1, d2);
            std::vector<candidate> seen;
            const search_result quick = quick_search(colour, d1, d2, seen);
            ASSERT_EQ(quick.count, plain.count) << "position " << n << " colour " << colour;
            ASSERT_EQ(quick.scores, plain.scores) << "position " << n << " colour " << colour;
            ASSERT_EQ(quick.text, plain.text) << "position " << n << " colour " << colour;
            ASSERT_EQ(board, pos);
            scored += static_cast<int>(seen.size());
            const i16 bar = colour == BLACK ? pos[0].black : pos[25].white;
            bar_moves += bar != 0 && quick.count > 0;
            for (const candidate& c : seen)
                for (size_t i = 0; i < c.starts.size(); ++i) {
                    const int to = colour == BLACK ? c.starts[i] + c.dice[i] : c.starts[i] - c.dice[i];
                    if (to >= 1 && to <= 24 && count_of(pos[to], colour == BLACK ? WHITE : BLACK) == 1)
                        ++hitting_moves;
                }
        }
    }
    EXPECT_GT(scored, 100000);
    EXPECT_GT(hitting_moves, 1000);
    EXPECT_GT(bar_moves, 100);
}

// The starts and dice the fast walk reports name the candidates of the plain
// walk's order: the best among them is the move both write.
TEST_F(QuickSearch, ReportedCandidatesSpellTheMoveChosen)
{
    for (i16 colour : {BLACK, WHITE}) {
        board = colour == BLACK ? starting_board() : mirror(starting_board());
        std::vector<candidate> seen;
        const search_result quick = quick_search(colour, 2, 2, seen);
        ASSERT_EQ(seen.size(), 538u);
        const candidate* best = &seen[0];
        for (const candidate& c : seen)
            if (c.score > best->score)
                best = &c;
        char text[80];
        write_move_text(best->starts.data(), best->dice.data(), quick.count, text);
        EXPECT_EQ(quick.text, text);
    }
}

TEST_F(QuickSearch, NoticeAtTheEightyFirstCandidateAndClearedAtTheEnd)
{
    const board_array seven_points = make_board({{1, 0, 2}, {3, 0, 2}, {5, 0, 2}, {7, 0, 2}, {9, 0, 2},
                                                 {11, 0, 2}, {14, 0, 3}, {22, 5, 0}, {23, 5, 0}, {24, 5, 0}});
    const struct {
        i16 colour;
        const char* notice;
    } cases[] = {{BLACK, "Thinking..."}, {WHITE, "Hmmm......."}};
    for (const auto& c : cases) {
        board = c.colour == BLACK ? seven_points : mirror(seven_points);
        i16 count = 0;
        char text[80];
        auto search = c.colour == BLACK ? search_black : search_white;
        search(1, 1, 0, count, text);
        put_text(15, 65, "XXXXXXXXXXX", 3);
        // Stop the search's own clearing from hiding the notice: look at
        // the screen while the 82nd candidate is scored.
        static std::string shown;
        shown.clear();
        candidate_observer = [](const i16*, const i16*, int, i16) {
            if (shown.empty() && candidates.size() == 81)
                shown = row_text(15, 65, 11);
            candidates.push_back({});
        };
        candidates.clear();
        search(1, 1, 1, count, text);
        candidate_observer = nullptr;
        EXPECT_EQ(shown, c.notice);
        EXPECT_EQ(row_text(15, 65, 11), "           ");
    }
}

// At debug level 3 every scored position is shown and waits for a key, as
// the plain walk with the evaluators does it: one key per candidate, and
// the same move.
TEST_F(QuickSearch, DebugLevelThreeShowsEveryCandidate)
{
    const board_array pos = starting_board();
    board = pos;
    std::vector<candidate> seen;
    const search_result quick = quick_search(BLACK, 3, 1, seen);
    ASSERT_EQ(seen.size(), 31u);

    const std::string keys(seen.size() + 5, 'k');
    fresh_console(keys.c_str());
    board = pos;
    set_debug_level(3);
    i16 count = 0;
    char text[80] = "";
    search_black(3, 1, 0, count, text);
    search_black(3, 1, 1, count, text);
    set_debug_level(0);
    EXPECT_EQ(std::string(text), quick.text);
    EXPECT_EQ(scripted_input_left(), 5u);
    // Black's counts on its bar and points 1 and 2: the last candidate
    // leaves the two checkers on point 1 where they are.
    EXPECT_EQ(row_text(22, 0, 9), "00 02 00 ");
}

}  // namespace
