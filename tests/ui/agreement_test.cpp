// The move generator and the move notation agree on what a legal move is,
// under velk's rule of a roll (as many dice as the roll allows, either die
// when only one of them can be played): every move the generator walks,
// written in move notation, is accepted by read_move and, played, leads to
// the position the generator reached; every text read_move accepts is a move
// the generator walks; and read_move accepts no text of more steps than the
// generator counts for the roll.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../player/net_test_support.h"
#include "../player/random_positions.h"
#include "../test_support.h"
#include "engine/table.h"
#include "player/move_text.h"
#include "player/move_walk.h"
#include "ui/notation.h"

namespace {

struct roll_case {
    board_array position;
    colour_code mover;
    int die1;
    int die2;
};

// Each move's text, as the computer writes it, with the position after the
// move (live: the blots hit stand on the bar).
using moves_by_text = std::map<std::string, board_array>;

struct every_move : applied_move_visitor {
    colour_code colour;
    moves_by_text& moves;
    int walked = 0;

    every_move(colour_code c, moves_by_text& m) : colour(c), moves(m) {}

    void move(const mover_board& b, const int* starts, const int* dice, int length)
    {
        int board_starts[4];
        for (int i = 0; i < length; ++i)
            board_starts[i] = colour == BLACK ? starts[i] : 25 - starts[i];
        char text[MOVE_TEXT_SIZE];
        write_move_text(board_starts, dice, length, text);
        moves[text] = live_form(board_numbering(b, colour), colour);
        ++walked;
    }
};

// The legal moves the generator walks for the roll, and in `count` the
// number of steps of each.
moves_by_text generated(const roll_case& r, int& count)
{
    moves_by_text moves;
    every_move visitor{r.mover, moves};
    count = walk_legal_moves(r.position, r.mover, r.die1, r.die2, visitor);
    EXPECT_EQ(visitor.walked, static_cast<int>(moves.size())) << "a move walked twice";
    EXPECT_EQ(count, count_dice(r.position, r.mover, r.die1, r.die2));
    return moves;
}

// read_move's verdict on `text` as a move of `steps` steps; the position
// after it in `after` when it accepts.
bool accepted(const roll_case& r, const std::string& text, int steps, board_array& after)
{
    checker_move m;
    if (!read_move(r.position, r.mover, r.die1, r.die2, text.c_str(), steps, m))
        return false;
    after = r.position;
    play_move(after, m);
    return true;
}

// Every point a checker of the mover could stand on before one of `steps`
// steps: where it starts, moved on by sums of the dice.
std::vector<int> possible_starts(const roll_case& r, int steps)
{
    std::set<int> starts;
    const int direction = r.mover == BLACK ? 1 : -1;
    for (int p = 0; p < BOARD_POINTS; ++p) {
        if (count_of(r.position[p], r.mover) == 0)
            continue;
        for (int a = 0; a < steps; ++a)
            for (int b = 0; a + b < steps; ++b) {
                const int s = p + direction * (a * r.die1 + b * r.die2);
                if (s >= 0 && s <= 25)
                    starts.insert(s);
            }
    }
    return {starts.begin(), starts.end()};
}

// Adds to `texts` every text of `steps` groups "s/d" that read_move accepts
// and begins with `so_far` (`done` groups), the groups taken from the
// possible starts and the roll's dice. Only beginnings that read_move accepts
// as moves of their own length are extended: it checks the steps in the
// order typed, each on the position the steps before it leave, and refuses
// at the first that fails, so every beginning of a text it accepts is
// accepted too.
void extend(const roll_case& r, const std::vector<int>& starts, int steps, const std::string& so_far, int done,
            moves_by_text& texts)
{
    const int different_dice = r.die1 == r.die2 ? 1 : 2;
    for (int s : starts)
        for (int k = 0; k < different_dice; ++k) {
            const std::string step = std::to_string(s) + "/" + std::to_string(k == 0 ? r.die1 : r.die2);
            const std::string text = done == 0 ? step : so_far + " " + step;
            board_array after;
            if (!accepted(r, text, done + 1, after))
                continue;
            if (done + 1 == steps)
                texts[text] = after;
            else
                extend(r, starts, steps, text, done + 1, texts);
        }
}

// The texts of `steps` steps that read_move accepts, with their positions.
moves_by_text accepted_texts(const roll_case& r, int steps)
{
    moves_by_text texts;
    extend(r, possible_starts(r, steps), steps, "", 0, texts);
    return texts;
}

// What the cases covered, so that the random positions are seen to reach
// the rules that matter.
struct coverage {
    int cases = 0;
    int moves = 0;
    int either_die = 0;  // one die of a non-double playable, and moves with each
    int fewer_dice = 0;  // a roll that cannot be played in full, but in part
    int none = 0;        // a roll that cannot be played at all
    int entering = 0;    // the mover on its bar
    int bearing_off = 0;
    int hitting = 0;
};

// The occupied points, as " point:white,black".
std::string occupied(const board_array& b)
{
    std::ostringstream s;
    for (int p = 0; p < BOARD_POINTS; ++p)
        if (b[p].white != 0 || b[p].black != 0)
            s << " " << p << ":" << b[p].white << "," << b[p].black;
    return s.str();
}

void check_roll(const roll_case& r, coverage& seen)
{
    SCOPED_TRACE(::testing::Message() << colour_name(r.mover) << " rolls " << r.die1 << "-" << r.die2 << " on"
                                      << occupied(r.position));
    ++seen.cases;
    int count = 0;
    const moves_by_text walked = generated(r, count);
    if (count > 0) {
        const moves_by_text read = accepted_texts(r, count);
        for (const auto& [text, after] : walked) {
            const auto it = read.find(text);
            if (it == read.end()) {
                ADD_FAILURE() << "walked but refused: " << text;
                continue;
            }
            EXPECT_EQ(it->second, after) << "another position after " << text;
        }
        for (const auto& [text, after] : read)
            EXPECT_EQ(walked.count(text), 1u) << "accepted but never walked: " << text;
        seen.moves += static_cast<int>(walked.size());

        const colour_code other = opponent(r.mover);
        const int other_bar = bar_of(other);
        std::set<int> dice_of_single_steps;
        bool bears_off_now = false;
        bool hits_now = false;
        for (const auto& [text, after] : walked) {
            if (count == 1)
                dice_of_single_steps.insert(text.back() - '0');
            bears_off_now = bears_off_now || checkers_on_board(after, r.mover) < checkers_on_board(r.position, r.mover);
            hits_now = hits_now || count_of(after[other_bar], other) > count_of(r.position[other_bar], other);
        }
        seen.either_die += dice_of_single_steps.size() == 2 ? 1 : 0;
        seen.fewer_dice += count < roll_steps(r.die1, r.die2) ? 1 : 0;
        seen.bearing_off += bears_off_now ? 1 : 0;
        seen.hitting += hits_now ? 1 : 0;
    } else {
        EXPECT_TRUE(walked.empty());
        ++seen.none;
    }
    seen.entering += count_of(r.position[bar_of(r.mover)], r.mover) > 0 ? 1 : 0;
    // As many dice as the roll allows: no text of one step more reads.
    if (count < roll_steps(r.die1, r.die2)) {
        const moves_by_text longer = accepted_texts(r, count + 1);
        EXPECT_TRUE(longer.empty()) << count + 1 << " steps accepted, such as " << longer.begin()->first;
    }
}

TEST(NotationAndGenerator, AgreeOnEveryLegalMove)
{
    fresh_console();
    coverage seen;
    // Every roll from the start, for both sides.
    for (colour_code mover : {BLACK, WHITE})
        for (int die1 = 1; die1 <= 6; ++die1)
            for (int die2 = 1; die2 <= 6; ++die2)
                check_roll({starting_board(), mover, die1, die2}, seen);
    std::mt19937 rng(2024);
    for (int i = 0; i < 2000; ++i) {
        const random_roll r = next_random_roll(rng, i);
        check_roll({r.position, r.colour, r.die1, r.die2}, seen);
    }
    EXPECT_GT(seen.moves, 100000);
    EXPECT_GT(seen.either_die, 10);
    EXPECT_GT(seen.fewer_dice, 30);
    EXPECT_GT(seen.none, 10);
    EXPECT_GT(seen.entering, 100);
    EXPECT_GT(seen.bearing_off, 100);
    EXPECT_GT(seen.hitting, 100);
}

}  // namespace
