// The parser and the search agree on what a legal move is: every move the
// search walks, written in move notation, is accepted by read_move and,
// played, has the same result; and read_move accepts no move the search does
// not walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../player/random_positions.h"
#include "../test_support.h"
#include "engine/table.h"
#include "player/candidate_walk.h"
#include "player/search.h"
#include "ui/notation.h"

namespace {

// The candidates the search scores, as scratch boards, and which one the
// evaluator below makes the best.
std::vector<board_array> walked;
int chosen = -1;

// Records every candidate's position (while none is chosen) and scores the
// chosen one above the rest.
struct choosing_scorer {
    using score = int;
    static constexpr bool SCORES_QUIET_STEPS = false;
    colour_code colour;
    int evaluated = 0;
    struct node {};
    node before_last_steps(const mover_board&) const { return {}; }
    score after_quiet_step(const mover_board&, const node&, int, int) const { return 0; }
    score position(const mover_board& b)
    {
        if (chosen < 0)
            walked.push_back(board_numbering(b, colour));
        return evaluated++ == chosen ? 1 : 0;
    }
};

// A scratch board as the position played shows it: the blots hit are on the bar.
board_array settled(board_array b, colour_code mover)
{
    const colour_code other_side = opponent(mover);
    point_counts& opponent_bar = b[other_side == BLACK ? BLACK_BAR : WHITE_BAR];
    for (auto& p : b) {
        count_of(opponent_bar, other_side) += p.hits;
        p.hits = 0;
    }
    return b;
}

std::string key(const board_array& b)
{
    std::string k;
    for (const auto& p : b)
        k += std::to_string(p.white) + "," + std::to_string(p.black) + ";";
    return k;
}

struct roll_case {
    colour_code mover;
    int die1;
    int die2;
};

// A move text read on the test's board and, when it reads, played there as
// the game plays it. Returns the number of steps played, or 0.
int play_text(const roll_case& r, const std::string& text, int count)
{
    checker_move m;
    if (!read_move(board, r.mover, r.die1, r.die2, text.c_str(), count, m))
        return 0;
    play_move(board, m);
    return m.count;
}

// Runs the search for `mover` on `position` with the chosen candidate; the
// move it writes (mode 1) is the candidate numbered `chosen`.
std::string search_text(const board_array& position, const roll_case& r, int count)
{
    board = position;
    char text[80] = "";
    choosing_scorer scorer{r.mover};
    first_best<int> best;
    walk_candidates(board, r.mover, r.die1, r.die2, count, scorer, best, search_hooks{});
    write_move_text(best.starts, best.dice, count, text);
    return text;
}

int required_count(const board_array& position, const roll_case& r)
{
    board = position;
    int count = 0;
    char text[80] = "";
    auto search = r.mover == BLACK ? search_black : search_white;
    search(board, r.die1, r.die2, COUNT_DICE, count, text, {});
    return count;
}

// Every point a checker of the mover could stand on before one of its
// `count` steps: where it starts, moved on by sums of the dice.
std::vector<int> possible_starts(const board_array& position, const roll_case& r, int count)
{
    std::set<int> starts;
    const int direction = r.mover == BLACK ? 1 : -1;
    for (int p = 0; p < BOARD_POINTS; ++p) {
        if (count_of(position[p], r.mover) == 0)
            continue;
        for (int a = 0; a < count; ++a)
            for (int b = 0; a + b < count; ++b) {
                const int s = p + direction * (a * r.die1 + b * r.die2);
                if (s >= 0 && s <= 25)
                    starts.insert(s);
            }
    }
    return {starts.begin(), starts.end()};
}

// Calls `each` with every text of `count` steps "s/d ..." from the given
// starts and the two dice.
template <typename F>
void each_text(const std::vector<int>& starts, const roll_case& r, int count, const std::string& so_far, F each)
{
    if (count == 0) {
        each(so_far);
        return;
    }
    for (int s : starts)
        for (int d : {r.die1, r.die2}) {
            if (d == r.die2 && r.die1 == r.die2)
                continue;
            const std::string step = std::to_string(s) + "/" + std::to_string(d);
            each_text(starts, r, count - 1, so_far.empty() ? step : so_far + " " + step, each);
        }
}

TEST(ParserAndSearch, AcceptTheSameMoves)
{
    std::mt19937 rng(2024);
    int cases = 0;
    int candidates_checked = 0;
    int texts_checked = 0;
    while (cases < 120) {
        const board_array position = random_position(rng);
        const roll_case r{cases % 2 == 0 ? BLACK : WHITE,
                          std::uniform_int_distribution<int>(1, 6)(rng),
                          std::uniform_int_distribution<int>(1, 6)(rng)};
        fresh_console();
        const int count = required_count(position, r);
        if (count == 0)
            continue;
        ++cases;
        SCOPED_TRACE(::testing::Message() << colour_name(r.mover) << " rolls " << r.die1 << "," << r.die2
                                          << " must move " << count << " on " << key(position));

        walked.clear();
        chosen = -1;
        search_text(position, r, count);
        std::set<std::string> results;
        for (const auto& scratch : walked)
            results.insert(key(settled(scratch, r.mover)));

        // Each candidate, or an even spread of them when there are many.
        const int n = static_cast<int>(walked.size());
        const int stride = std::max(1, n / 60);
        for (int k = 0; k < n; k += stride) {
            chosen = k;
            const std::string text = search_text(position, r, count);
            board = position;
            ASSERT_EQ(play_text(r, text, count), count) << text;
            EXPECT_EQ(key(board), key(settled(walked[static_cast<std::size_t>(k)], r.mover))) << text;
            ++candidates_checked;
        }

        each_text(possible_starts(position, r, count), r, count, "", [&](const std::string& text) {
            board = position;
            if (play_text(r, text, count) != 0) {
                EXPECT_EQ(results.count(key(board)), 1u) << "accepted but never walked: " << text;
                ++texts_checked;
            }
        });
    }
    EXPECT_GT(candidates_checked, cases);
    EXPECT_GT(texts_checked, cases);
}

}  // namespace
