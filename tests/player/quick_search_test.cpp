// The move search against the plain reference walk and evaluation: the same
// candidates in the same order, the same scores, the same count and the
// same move, on many random positions with hits, blots and checkers on the
// bar; and with the dump of scored positions on, the same positions shown
// in the same order as the reference scores them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../test_support.h"
#include "player/mover_board.h"
#include "player/search.h"
#include "random_positions.h"
#include "reference_search.h"

namespace {

struct candidate {
    std::vector<int> starts;
    std::vector<int> dice;
    double score;
    bool operator==(const candidate&) const = default;
};

struct search_result {
    int count;
    std::string text;
    std::vector<double> scores;
    std::vector<board_array> positions;  // the reference: what it scored; the search: what it dumped
};

search_result reference_result(colour_code colour, int d1, int d2)
{
    search_result r{};
    auto eval = [&](const board_array& s, int) {
        const i16 score = static_cast<i16>(reference_eval(colour, s));
        r.scores.push_back(score);
        r.positions.push_back(s);
        return score;
    };
    char text[80] = "";
    reference_search(board, colour, d1, d2, search_task::count_dice, r.count, text, eval);
    if (r.count > 0)
        reference_search(board, colour, d1, d2, search_task::choose_move, r.count, text, eval);
    r.text = text;
    return r;
}

// The program's search, watched through its hooks; with `dump` the
// positions scored are dumped as well.
search_result quick_result(colour_code colour, int d1, int d2, std::vector<candidate>& seen, bool dump = false)
{
    search_result r{};
    search_hooks hooks;
    hooks.candidate_observer = [&](const int* starts, const int* dice, int length, double score) {
        seen.push_back({std::vector<int>(starts, starts + length), std::vector<int>(dice, dice + length), score});
        r.scores.push_back(score);
    };
    if (dump)
        hooks.position_dump = [&](const board_array& s) { r.positions.push_back(s); };
    char text[80] = "";
    r.count = counting_search(board, colour, d1, d2, hooks);
    if (r.count > 0)
        classic_search(board, colour, d1, d2, r.count, text, hooks);
    r.text = text;
    return r;
}

// Moves up to n of the mover's checkers from the board to its bar.
board_array with_on_bar(board_array b, colour_code colour, int n)
{
    const int bar = colour == BLACK ? BLACK_BAR : WHITE_BAR;
    for (int p = 1; p <= 24 && n > 0; ++p)
        while (count_of(b[p], colour) > 0 && n > 0) {
            --count_of(b[p], colour);
            ++count_of(b[bar], colour);
            --n;
        }
    return b;
}

TEST(QuickSearch, EvaluationMatchesThePlainRules)
{
    std::mt19937 rng(12);
    int with_hits = 0;
    int with_bar = 0;
    for (int n = 0; n < 20000; ++n) {
        const board_array s = random_scratch(rng);
        for (colour_code colour : {BLACK, WHITE}) {
            ASSERT_EQ(score_scratch(colour, s), reference_eval(colour, s)) << "colour " << colour << " position " << n;
            // The mover's view, read back in the board's numbering, is the scratch board.
            mover_board b;
            load_view(b, s, colour);
            ASSERT_EQ(board_numbering(b, colour), s);
        }
        with_hits += s[5].hits + s[20].hits != 0;
        with_bar += s[0].black + s[25].white != 0;
    }
    EXPECT_GT(with_hits, 1000);
    EXPECT_GT(with_bar, 1000);
}

// The two walks, fed the same positions and rolls: the search's scores
// are checked against the reference evaluation of the positions the
// reference walk scores, candidate by candidate. Every fourth position has
// two or three of the mover's checkers on its bar.
TEST(QuickSearch, SameCandidatesScoresCountsAndMovesAsThePlainWalk)
{
    std::mt19937 rng(1212);
    int scored = 0;
    int hitting_moves = 0;
    int bar_moves = 0;
    int two_on_bar_moves = 0;
    for (int n = 0; n < 3000; ++n) {
        const board_array random = random_position(rng);
        const int d1 = std::uniform_int_distribution<int>(1, 6)(rng);
        const int d2 = std::uniform_int_distribution<int>(1, 6)(rng);
        const int extra_on_bar = n % 4 == 0 ? 2 + n % 3 / 2 : 0;
        for (colour_code colour : {BLACK, WHITE}) {
            const board_array pos = with_on_bar(random, colour, extra_on_bar);
            board = pos;
            const search_result plain = reference_result(colour, d1, d2);
            std::vector<candidate> seen;
            const search_result quick = quick_result(colour, d1, d2, seen);
            ASSERT_EQ(quick.count, plain.count) << "position " << n << " colour " << colour;
            ASSERT_EQ(quick.scores, plain.scores) << "position " << n << " colour " << colour;
            ASSERT_EQ(quick.text, plain.text) << "position " << n << " colour " << colour;
            ASSERT_EQ(board, pos);
            scored += static_cast<int>(seen.size());
            const int bar = colour == BLACK ? pos[BLACK_BAR].black : pos[WHITE_BAR].white;
            bar_moves += bar != 0 && quick.count > 0;
            two_on_bar_moves += bar >= 2 && quick.count > 0;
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
    EXPECT_GT(two_on_bar_moves, 100);
}

// With the dump on, every candidate is applied before it is scored: the
// positions dumped are exactly those the reference walk scores, in its
// order, and the move chosen is the one chosen without the dump.
TEST(QuickSearch, DumpedPositionsAreTheReferenceWalksAndTheMoveIsTheSame)
{
    std::mt19937 rng(3003);
    int dumped = 0;
    for (int n = 0; n < 1500; ++n) {
        const board_array random = random_scratch(rng);
        board_array pos = random;
        for (auto& p : pos)
            p.hits = 0;  // a position in play shows no hits
        const int d1 = std::uniform_int_distribution<int>(1, 6)(rng);
        const int d2 = std::uniform_int_distribution<int>(1, 6)(rng);
        for (colour_code colour : {BLACK, WHITE}) {
            board = with_on_bar(pos, colour, n % 5 == 0 ? 2 : 0);
            const search_result plain = reference_result(colour, d1, d2);
            std::vector<candidate> seen;
            const search_result fast = quick_result(colour, d1, d2, seen);
            seen.clear();
            const search_result dumping = quick_result(colour, d1, d2, seen, true);
            ASSERT_EQ(dumping.positions, plain.positions) << "position " << n << " colour " << colour;
            ASSERT_EQ(dumping.scores, plain.scores) << "position " << n << " colour " << colour;
            ASSERT_EQ(dumping.text, fast.text) << "position " << n << " colour " << colour;
            dumped += static_cast<int>(dumping.positions.size());
        }
    }
    EXPECT_GT(dumped, 30000);
}

// Unwatched, the search skips a double's moves that only reorder its steps:
// it still chooses the reference's move, and tells of a long search exactly
// when the reference scores more than 80 candidates. Half the rolls are
// doubles, with the mover's checkers on its bar now and then.
TEST(QuickSearch, UnwatchedSearchChoosesTheSameMoveAndTellsTheSameLongSearches)
{
    std::mt19937 rng(4004);
    int doubles = 0;
    int short_doubles = 0;  // long only by the moves skipped, or not long at all
    for (int n = 0; n < 4000; ++n) {
        const board_array random = random_position(rng);
        const int d1 = std::uniform_int_distribution<int>(1, 6)(rng);
        const int d2 = n % 2 == 0 ? d1 : std::uniform_int_distribution<int>(1, 6)(rng);
        for (colour_code colour : {BLACK, WHITE}) {
            board = with_on_bar(random, colour, n % 7 == 0 ? 1 + n % 3 : 0);
            const search_result plain = reference_result(colour, d1, d2);
            if (plain.count == 0)
                continue;
            int long_reports = 0;
            search_hooks hooks;
            hooks.progress = [&](colour_code, search_progress progress) {
                long_reports += progress == search_progress::long_search;
            };
            char text[80] = "";
            const checker_move chosen = classic_search(board, colour, d1, d2, plain.count, text, hooks);
            ASSERT_EQ(std::string(text), plain.text) << "position " << n << " colour " << colour;
            EXPECT_EQ(chosen.count, plain.count);
            ASSERT_EQ(long_reports, plain.scores.size() > 80 ? 1 : 0) << "position " << n << " colour " << colour;
            doubles += d1 == d2;
            short_doubles += d1 == d2 && plain.scores.size() <= 400;
        }
    }
    EXPECT_GT(doubles, 2000);
    EXPECT_GT(short_doubles, 200);
}

// The starts and dice the search reports name its candidates: the best
// among them is the move it writes.
TEST(QuickSearch, ReportedCandidatesSpellTheMoveChosen)
{
    for (colour_code colour : {BLACK, WHITE}) {
        board = colour == BLACK ? starting_board() : mirror(starting_board());
        std::vector<candidate> seen;
        const search_result quick = quick_result(colour, 2, 2, seen);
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

}  // namespace
