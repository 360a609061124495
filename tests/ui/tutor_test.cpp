// The tutor: on a fixture of the opening 6-4, a costly move is questioned
// (n keeps it from the board, y plays it) and a move inside the threshold
// passes without a word; the same for the cube's decisions; nothing is
// questioned with the tutor off.
#include "ui/tutor.h"

#include <gtest/gtest.h>

#include <string>

#include "../test_support.h"
#include "ui/help.h"
#include "ui/layout.h"
#include "ui/notation.h"
#include "ui/settings.h"
#include "ui_support.h"

namespace {

// White's opening 6-4 from the starting position (Black's is its mirror):
// the judge plays 24/6 18/4 (24/14, +0.037).
constexpr const char* BEST_6_4 = "24/6 18/4";

struct move_case {
    const char* move;  // White's
    bool questioned;
    const char* mark;  // when questioned
};

const move_case move_cases[] = {
    {"24/6/4", false, nullptr},            // the best, typed another way
    {"8/6 6/4", false, nullptr},           // gives away under 0.010
    {"24/6 13/4", false, nullptr},         // doubtful (0.043): inside the threshold, silent
    {"13/6 13/4", true, "a bad move"},     // 0.090
    {"13/6 8/4", true, "a very bad move"}, // 0.178
};

table_state opening(colour_code side)
{
    table_state s;
    s.points = starting_board();
    s.on_roll = side;
    s.die1 = 6;
    s.die2 = 4;
    s.first_turn = false;
    return s;
}

checker_move read(const table_state& s, const std::string& text)
{
    const screen_switched_off quiet;
    checker_move m;
    EXPECT_TRUE(read_move(s.points, s.on_roll, s.die1, s.die2, text.c_str(), 2, m)) << text;
    return m;
}

std::string as_played_by(colour_code side, const char* white_text)
{
    return side == WHITE ? white_text : mirrored_move(white_text);
}

class Tutor : public ::testing::Test {
protected:
    run_view view;  // the run's: the tutor off unless a test turns it on
};

TEST_F(Tutor, QuestionsACostlyMoveAndLetsAGoodOneThrough)
{
    view.tutor_on = true;
    for (const colour_code side : {WHITE, BLACK}) {
        for (const move_case& c : move_cases) {
            for (const char* key : {"n", "y"}) {
                const std::string text = as_played_by(side, c.move);
                SCOPED_TRACE(testing::Message() << side << " " << text << " key " << key);
                fresh_console(key);
                show_position(starting_board());
                put_text(PROMPT_ROW, 0, ("Your move: " + text).c_str(), ATTR_TEXT);
                const screen_model before = screen();
                const table_state s = opening(side);
                const bool played = tutor_allows_move(s, read(s, text), view);
                if (!c.questioned) {
                    EXPECT_TRUE(played);
                    EXPECT_EQ(scripted_input_left(), 1u) << "no key read";
                    EXPECT_TRUE(same_screen_except(before, -1));
                    continue;
                }
                EXPECT_EQ(played, key[0] == 'y');
                const std::string verdict = row_trimmed(SHOWN_FIRST_ROW);
                const std::string best = row_trimmed(SHOWN_FIRST_ROW + 1);
                if (played) {
                    EXPECT_EQ(row_trimmed(PROMPT_ROW), "Your move: " + text) << "the prompt's row put back";
                    EXPECT_EQ(verdict, "");
                    continue;
                }
                EXPECT_EQ(row_trimmed(PROMPT_ROW), "Play it anyway? (y/n)");
                EXPECT_EQ(verdict.rfind(std::string("Tutor: ") + c.mark + ", it gives away 0.", 0), 0u) << verdict;
                EXPECT_EQ(best.rfind("Best: " + as_played_by(side, BEST_6_4) + " (+0.", 0), 0u) << best;
                EXPECT_NE(best.find("   Yours: " + move_text(read(s, text)) + " (-0."), std::string::npos) << best;
            }
        }
    }
}

TEST_F(Tutor, OffItLetsEverythingThrough)
{
    fresh_console("n");
    const table_state s = opening(WHITE);
    EXPECT_TRUE(tutor_allows_move(s, read(s, "13/6 8/4"), view));
    EXPECT_TRUE(tutor_allows_cube(s, cube_choice::double_it, view));
    EXPECT_EQ(scripted_input_left(), 1u);
}

// The race positions of the cube's decisions: Black (on roll) with two
// checkers on each of its home points, White with two on each of its
// points 2 to 6 and one more on `last`.
board_array race(int last)
{
    return make_board({{19, 0, 2}, {20, 0, 2}, {21, 0, 2}, {22, 0, 2}, {23, 0, 2}, {24, 0, 2}, {6, 2, 0},
                       {5, 2, 0}, {4, 2, 0}, {3, 2, 0}, {2, 2, 0}, {last, 1, 0}});
}

TEST_F(Tutor, QuestionsCostlyCubeDecisions)
{
    view.tutor_on = true;
    const struct {
        const char* name;
        board_array position;  // Black on roll, the doubler
        cube_owner_code owner;
        cube_choice choice;
        const char* verdict;  // the start of row 21, or null: not questioned
    } cases[] = {
        {"doubling at the opening", starting_board(), CUBE_CENTRED, cube_choice::double_it,
         "Tutor: a very bad cube decision, it gives away 0."},
        {"rolling at the opening", starting_board(), CUBE_CENTRED, cube_choice::no_double, nullptr},
        {"rolling when the double is passed", race(9), CUBE_CENTRED, cube_choice::no_double,
         "Tutor: a very bad cube decision, it gives away 0.1"},
        {"rolling when the cube is the other side's", race(9), CUBE_WHITE, cube_choice::no_double, nullptr},
        {"doubling a pass", race(9), CUBE_CENTRED, cube_choice::double_it, nullptr},
        {"taking a pass", race(9), CUBE_CENTRED, cube_choice::take, "Tutor: a bad answer, it gives away 0.0"},
        {"passing a pass", race(9), CUBE_CENTRED, cube_choice::pass, nullptr},
        {"passing a take", race(7), CUBE_CENTRED, cube_choice::pass, "Tutor: a bad answer, it gives away 0.1"},
        {"taking a take", race(7), CUBE_CENTRED, cube_choice::take, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_console("n");
        table_state s;
        s.points = c.position;
        s.on_roll = BLACK;
        s.cube_owner = c.owner;
        s.cube_value = c.owner == CUBE_CENTRED ? 1 : 2;
        EXPECT_EQ(tutor_allows_cube(s, c.choice, view), c.verdict == nullptr);
        if (c.verdict == nullptr) {
            EXPECT_EQ(scripted_input_left(), 1u);
            continue;
        }
        const std::string verdict = row_trimmed(SHOWN_FIRST_ROW);
        EXPECT_EQ(verdict.rfind(c.verdict, 0), 0u) << verdict;
        EXPECT_EQ(row_trimmed(PROMPT_ROW), "Play it anyway? (y/n)");
    }
}

}  // namespace
