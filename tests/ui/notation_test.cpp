#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../test_support.h"
#include "engine/table.h"
#include "ui/board_display.h"
#include "ui/notation.h"
#include "ui_support.h"

namespace {

struct move_case {
    const char* text;
    board_array position;
    colour_code mover;
    int die1;
    int die2;
    int required;
    int result;                      // steps applied, or 0
    const char* message;             // row 18 after a rejection
    std::vector<point_setup> after;  // final counts of the points an accepted move changes
};

// A typed move as the game takes it: read and checked against the test's
// board, then shown step by step from it and played on it. Returns the
// number of steps played, or 0 when the move is rejected.
int play_typed(colour_code mover, int die1, int die2, const char* text, int required, bool flip,
               int debug_level = 0)
{
    checker_move m;
    if (!read_move(board, mover, die1, die2, text, required, m, debug_level))
        return 0;
    pacer unwatched;
    show_move(board, m, flip, unwatched, debug_level);
    play_move(board, m);
    return m.count;
}

// The characters of the whole screen, row by row.
std::string screen_text()
{
    std::string text;
    for (int r = 0; r < SCREEN_ROWS; ++r)
        text += row_text(r) + "\n";
    return text;
}

class DoMove : public ::testing::Test {
protected:
    void SetUp() override { fresh_console(); }

    // Runs one case from a drawn position and checks its outcome.
    void run(const move_case& c, bool flip = 0)
    {
        SCOPED_TRACE(std::string("text \"") + c.text + "\" by " + colour_name(c.mover));
        fresh_console();
        show_position(c.position, flip);
        const board_array before = board;
        const screen_model screen_before = screen();

        EXPECT_EQ(play_typed(c.mover, c.die1, c.die2, c.text, c.required, flip), c.result);
        if (c.result == 0) {
            EXPECT_EQ(row_trimmed(18), c.message);
            EXPECT_TRUE(same_board(board, before)) << "a rejected move changed the board";
            EXPECT_TRUE(same_screen_except(screen_before, 18)) << "a rejected move changed the screen";
            return;
        }
        board_array expected = before;
        for (const auto& p : c.after) {
            expected[p.point].white = p.white;
            expected[p.point].black = p.black;
        }
        EXPECT_TRUE(same_board(board, expected));
        EXPECT_EQ(row_trimmed(18), "") << "an accepted move writes no message";
        // The picture shows the position played, pip counts included (an
        // erased cell keeps the attribute of the erasing, so only the
        // characters are compared).
        const std::string shown = screen_text();
        show_position(expected, flip);
        EXPECT_EQ(shown, screen_text()) << "the picture is not that of the position played";
    }
};

const board_array start = starting_board();
// Black with one checker on its bar, point 3 open.
const board_array black_on_bar = make_board({{0, 0, 1}, {12, 0, 4}, {13, 5, 0}});
const board_array black_two_on_bar = make_board({{0, 0, 2}, {12, 0, 4}, {13, 5, 0}});
// White with one checker on its bar, point 22 open.
const board_array white_on_bar = make_board({{25, 1, 0}, {13, 4, 0}, {12, 0, 5}});
const board_array white_blot_on_7 = make_board({{1, 0, 2}, {7, 1, 0}, {12, 0, 5}, {13, 4, 0}});
const board_array white_point_on_7 = make_board({{1, 0, 2}, {7, 2, 0}, {12, 0, 5}, {13, 3, 0}});
// Black can play only one die of 2-5 (the checker on 10 is blocked after
// either step), but either one.
const board_array one_die_only = make_board({{10, 0, 1}, {24, 0, 14}, {13, 2, 0}, {14, 2, 0}, {16, 2, 0},
                                             {17, 2, 0}, {18, 2, 0}, {19, 2, 0}, {1, 3, 0}});

TEST_F(DoMove, AcceptedMovesApplyEveryStep)
{
    const std::vector<move_case> cases = {
        {"12/5 12/4", start, BLACK, 5, 4, 2, 2, "", {{12, 0, 3}, {17, 0, 4}, {16, 0, 1}}},
        {"1/6/5", start, BLACK, 6, 5, 2, 2, "", {{1, 0, 1}, {12, 0, 6}}},
        {"24/6/5", start, WHITE, 6, 5, 2, 2, "", {{24, 1, 0}, {13, 6, 0}}},
        {"12/5/5 12/5/5", start, BLACK, 5, 5, 4, 4, "", {{12, 0, 3}, {22, 0, 2}}},
        {"12/4 12/4 12/4 12/4", start, BLACK, 4, 4, 4, 4, "", {{12, 0, 1}, {16, 0, 4}}},
        // The bar, written four ways, for each colour.
        {"b/3", black_on_bar, BLACK, 3, 1, 1, 1, "", {{0, 0, 0}, {3, 0, 1}}},
        {"B/3", black_on_bar, BLACK, 3, 1, 1, 1, "", {{0, 0, 0}, {3, 0, 1}}},
        {"b 3", black_on_bar, BLACK, 3, 1, 1, 1, "", {{0, 0, 0}, {3, 0, 1}}},
        {"0/3", black_on_bar, BLACK, 3, 1, 1, 1, "", {{0, 0, 0}, {3, 0, 1}}},
        {"b/3", white_on_bar, WHITE, 3, 1, 1, 1, "", {{25, 0, 0}, {22, 1, 0}}},
        {"B/3", white_on_bar, WHITE, 3, 1, 1, 1, "", {{25, 0, 0}, {22, 1, 0}}},
        {"b 3", white_on_bar, WHITE, 3, 1, 1, 1, "", {{25, 0, 0}, {22, 1, 0}}},
        {"25/3", white_on_bar, WHITE, 3, 1, 1, 1, "", {{25, 0, 0}, {22, 1, 0}}},
        // Entering first, then moving on.
        {"b/3 12/5", black_on_bar, BLACK, 3, 5, 2, 2, "", {{0, 0, 0}, {3, 0, 1}, {12, 0, 3}, {17, 0, 1}}},
        // Only one die can be played: either may be.
        {"10/2", one_die_only, BLACK, 2, 5, 1, 1, "", {{10, 0, 0}, {12, 0, 1}}},
        {"10/5", one_die_only, BLACK, 2, 5, 1, 1, "", {{10, 0, 0}, {15, 0, 1}}},
        // Spaces before, after and between the groups are forgiven.
        {"13/6 ", start, WHITE, 6, 1, 1, 1, "", {{13, 4, 0}, {7, 1, 0}}},
        {"13/6  8/1", start, WHITE, 6, 1, 2, 2, "", {{13, 4, 0}, {8, 2, 0}, {7, 2, 0}}},
        {"  12/5   12/4  ", start, BLACK, 5, 4, 2, 2, "", {{12, 0, 3}, {17, 0, 4}, {16, 0, 1}}},
        {" b  3 ", black_on_bar, BLACK, 3, 1, 1, 1, "", {{0, 0, 0}, {3, 0, 1}}},
        // A hit sends the blot to its bar.
        {"1/6", white_blot_on_7, BLACK, 6, 2, 1, 1, "", {{1, 0, 1}, {7, 0, 1}, {25, 1, 0}}},
    };
    for (const auto& c : cases)
        run(c);
}

TEST_F(DoMove, RejectedMovesShowTheirMessageAndChangeNothing)
{
    const std::vector<move_case> cases = {
        {"12/5/5 12/5", start, BLACK, 5, 5, 4, 0, "You must make 4 moves.", {}},
        {"12/5 12/4", start, BLACK, 5, 4, 1, 0, "You must make 1 move.", {}},
        {"13-6", start, WHITE, 6, 1, 1, 0, "I didn't understand that!", {}},
        {"12/5 12/4", start, BLACK, 6, 4, 2, 0, "You rolled a 6 and 4, not a 5!", {}},
        {"12/4 12/4", start, BLACK, 4, 2, 2, 0, "You've used the roll incorrectly. Try again.", {}},
        {"30/3", start, WHITE, 3, 1, 1, 0, "There is no White player at 30.", {}},
        {"25/3", start, BLACK, 3, 1, 1, 0, "There is no Black player at 25.", {}},
        {"5/3", start, BLACK, 3, 1, 1, 0, "There is no Black player at 5.", {}},
        {"12/5 b/3", black_on_bar, BLACK, 5, 3, 2, 0, "You canna do that! You have players on the bar!", {}},
        {"b/3 12/5", black_two_on_bar, BLACK, 3, 5, 2, 0, "You canna do that! You have players on the bar!", {}},
        {"1/6", white_point_on_7, BLACK, 6, 2, 1, 0, "Point 7 is not occupied by Black.", {}},
        {"b/1", make_board({{25, 1, 0}, {24, 0, 2}}), WHITE, 1, 2, 1, 0, "Point 24 is not occupied by White.", {}},
        // The last of four steps fails: nothing of the first three is applied.
        {"12/2 12/2 12/2 3/2", start, BLACK, 2, 2, 4, 0, "There is no Black player at 3.", {}},
        // Parsing stops at the fifth start: the rest of the text is never read.
        {"12/1 12/1 12/1 12/1 12/1 xyz", start, BLACK, 1, 1, 4, 0, "I did not understand that!", {}},
        {"1 2 3 4 5 6 7 8 9 10", start, BLACK, 1, 2, 2, 0, "I did not understand that!", {}},
        // Numbers too large saturate; numbers without digits have a value no
        // point or die ever has.
        {"99999/3", start, WHITE, 3, 1, 1, 0, "There is no White player at 32767.", {}},
        {"13/99999", start, WHITE, 3, 1, 1, 0, "You rolled a 3 and 1, not a 32767!", {}},
        {"1/32767/32767", start, BLACK, 6, 5, 2, 0, "You rolled a 6 and 5, not a 32767!", {}},
        // A number left out is not understood, whatever else is wrong.
        {"/3", start, WHITE, 3, 1, 1, 0, "I did not understand that!", {}},
        {"13//3", start, WHITE, 3, 1, 2, 0, "I did not understand that!", {}},
        {"13/3/", start, WHITE, 3, 1, 2, 0, "I did not understand that!", {}},
        {"b3", white_on_bar, WHITE, 3, 1, 1, 0, "I did not understand that!", {}},
        {"13/", start, WHITE, 6, 1, 1, 0, "I did not understand that!", {}},
        {"13/6 /1", start, WHITE, 6, 1, 2, 0, "I did not understand that!", {}},
        // Spaces are forgiven, but they never join the parts of a group.
        {"13/ 6", start, WHITE, 6, 1, 1, 0, "I did not understand that!", {}},
        // Digits before a b stay pending and join the next number.
        {"12b/3", black_on_bar, BLACK, 3, 1, 1, 0, "You rolled a 3 and 1, not a 123!", {}},
    };
    for (const auto& c : cases)
        run(c);
}

TEST_F(DoMove, EmptyTextIsRejectedSilently)
{
    for (const char* text : {"", "   "}) {
        SCOPED_TRACE(std::string("text \"") + text + "\"");
        fresh_console();
        show_position(start);
        put_text(18, 0, "an earlier message", 7);
        const board_array before = board;
        const screen_model screen_before = screen();
        EXPECT_EQ(play_typed(BLACK, 3, 1, text, 1, 0), 0);
        EXPECT_TRUE(same_board(board, before));
        EXPECT_TRUE(same_screen_except(screen_before, -1));
    }
}

TEST_F(DoMove, AcceptedMoveKeepsAnEarlierMessage)
{
    show_position(start);
    EXPECT_EQ(play_typed(BLACK, 5, 4, "12/6", 1, 0), 0);
    EXPECT_EQ(row_trimmed(18), "You rolled a 5 and 4, not a 6!");
    EXPECT_EQ(play_typed(BLACK, 5, 4, "12/5 12/4", 2, 0), 2);
    EXPECT_EQ(row_trimmed(18), "You rolled a 5 and 4, not a 6!");
}

TEST_F(DoMove, BearingOffFollowsTheRules)
{
    const board_array black_home = make_board({{19, 0, 3}, {20, 0, 3}, {22, 0, 5}, {24, 0, 4}});
    const board_array black_high = make_board({{22, 0, 5}, {23, 0, 5}, {24, 0, 5}});
    const board_array black_outside = make_board({{18, 0, 1}, {22, 0, 14}});
    const std::vector<move_case> cases = {
        {"22/3", black_home, BLACK, 3, 1, 1, 1, "", {{22, 0, 4}}},
        {"22/6", black_home, BLACK, 6, 1, 1, 0, "Black can not exit the board yet.", {}},
        {"22/6", black_high, BLACK, 6, 1, 1, 1, "", {{22, 0, 4}}},
        {"22/3", black_outside, BLACK, 3, 1, 1, 0, "Black can not exit the board yet.", {}},
        // The board's mirror image for White.
        {"3/3", mirror(black_home), WHITE, 3, 1, 1, 1, "", {{3, 4, 0}}},
        {"3/6", mirror(black_home), WHITE, 6, 1, 1, 0, "White can not exit the board yet.", {}},
        {"3/6", mirror(black_high), WHITE, 6, 1, 1, 1, "", {{3, 4, 0}}},
        {"3/3", mirror(black_outside), WHITE, 3, 1, 1, 0, "White can not exit the board yet.", {}},
        // Bearing off with the first step frees the second.
        {"22/3 22/1", black_high, BLACK, 3, 1, 2, 2, "", {{22, 0, 3}, {23, 0, 6}}},
    };
    for (const auto& c : cases)
        run(c);
}

TEST_F(DoMove, HitBlotGoesToTheBarBeforeTheMoverLeaves)
{
    // The display waits for a key on every checker it draws at level 4, so
    // the picture can be looked at between the single placements: the first
    // place of White's bar, and the top of Black's two on point 1.
    show_position(white_blot_on_7);
    std::vector<std::pair<int, int>> seen;
    use_watched_input(std::string(40, 'k'), [&] { seen.emplace_back(cell_char(11, 29), cell_char(3, 3)); });
    ASSERT_EQ(play_typed(BLACK, 6, 2, "1/6", 1, 0, 4), 1);
    bool found = false;
    for (const auto& [white_bar, black_top] : seen) {
        if (white_bar != ' ') {
            EXPECT_EQ(black_top, GLYPH_BLACK) << "the Black checker left before the blot was sent to the bar";
            found = true;
            break;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(board[25].white, 1);
    // White's bar is drawn in the lower half of the central bar, blinking.
    EXPECT_EQ(cell_char(11, 29), GLYPH_WHITE);
    EXPECT_EQ(cell_attr(11, 29), ATTR_WHITE_CHECKER + ATTR_BLINK);
}

TEST_F(DoMove, HitWithTheBoardFlipped)
{
    show_position(white_blot_on_7, 1);
    ASSERT_EQ(play_typed(BLACK, 6, 2, "1/6", 1, 1), 1);
    EXPECT_EQ(board[25].white, 1);
    EXPECT_EQ(cell_char(5, 29), GLYPH_WHITE);
}

TEST_F(DoMove, DebugDumpRewritesRow18AfterEveryCharacter)
{
    show_position(start);
    std::vector<std::string> rows;
    std::vector<int> cursor_rows;
    use_watched_input(std::string(40, 'k'), [&] {
        rows.push_back(row_trimmed(18));
        cursor_rows.push_back(screen().row);
    });
    // Required 2 rejects the move after parsing, so only the dumps ask for keys.
    EXPECT_EQ(play_typed(BLACK, 6, 5, "1/6", 2, 0, 4), 0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Column = 0 s_val = 0 d_val = 0 starts = dists =");
    EXPECT_EQ(rows[1], "Column = 1 s_val = 1 d_val = 0 starts = 1 dists =");
    EXPECT_EQ(rows[2], "Column = 2 s_val = 1 d_val = 0 starts = 1 dists =");
    EXPECT_EQ(rows[3], "Column = 3 s_val = 1 d_val = 1 starts = 1 dists = 6");
    EXPECT_EQ(row_trimmed(18), "You must make 2 moves.");
}

TEST_F(DoMove, DebugDumpNamesTheCharacterAfterASkippedSlash)
{
    show_position(black_on_bar);
    std::vector<std::string> rows;
    use_watched_input(std::string(40, 'k'), [&] { rows.push_back(row_trimmed(18)); });
    EXPECT_EQ(play_typed(BLACK, 3, 1, "b/3", 2, 0, 4), 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Column = 1 s_val = 1 d_val = 0 starts = 0 dists =");
    EXPECT_EQ(rows[2], "Column = 3 s_val = 1 d_val = 1 starts = 0 dists = 3");
}

TEST_F(DoMove, LongDebugDumpStaysOnRow18)
{
    show_position(start);
    put_text(19, 0, "Black's row", 7);
    std::string last;
    use_watched_input(std::string(80, 'k'), [&] { last = row_text(18); });
    EXPECT_EQ(play_typed(BLACK, 6, 5, "11111 22222 23333 24444 25555 1/2/3/4/5/", 2, 0, 4), 0);
    EXPECT_EQ(last, "Column = 39 s_val = 5 d_val = 5 starts = 1 2 3 4 5 dists = 11111 22222 23333 244");
    EXPECT_EQ(row_trimmed(19), "Black's row");
}

TEST_F(DoMove, DiceOutsideTheUsualRangeNeverLeaveTheBoard)
{
    // Such dice never reach here from the program; whatever they do, every
    // count stays in range and no side gains a checker.
    const struct {
        colour_code mover;
        int die1;
        int die2;
        const char* text;
    } cases[] = {
        {WHITE, -1, 2, "24/"},   {WHITE, -1, -1, "25/"}, {BLACK, -1, 2, "0/"},  {BLACK, 0, 0, "12/0"},
        {BLACK, 30, 3, "19/30"}, {WHITE, 30, 3, "6/30"}, {WHITE, 9, 9, "24/9"}, {BLACK, 9, 9, "1/9/9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fresh_console();
        show_position(make_board({{0, 0, 1}, {1, 0, 2}, {6, 2, 0}, {19, 0, 3}, {24, 2, 0}, {25, 1, 0}}));
        const int white_before = total_of(WHITE);
        const int black_before = total_of(BLACK);
        play_typed(c.mover, c.die1, c.die2, c.text, 1, 0);
        for (const auto& p : board) {
            EXPECT_GE(p.white, 0);
            EXPECT_GE(p.black, 0);
        }
        EXPECT_LE(total_of(WHITE), white_before);
        EXPECT_LE(total_of(BLACK), black_before);
    }
}

}  // namespace

namespace {

// A move known to be legal (the opening book's) is read as the parser
// reads it, without a position.
TEST(ReadMoveQuietly, ReadsAMoveAsTheParserDoes)
{
    const struct {
        colour_code mover;
        const char* text;
        std::vector<checker_step> steps;  // none: not a move
    } cases[] = {
        {BLACK, "12/5 12/4", {{12, 5}, {12, 4}}},
        {BLACK, "  12/5   12/4 ", {{12, 5}, {12, 4}}},
        {WHITE, "24/6/5", {{24, 6}, {18, 5}}},
        {WHITE, "b 3", {{25, 3}}},
        {BLACK, "13//3", {}},
        {BLACK, "13/3/", {}},
        {BLACK, "b3", {}},
        {BLACK, "12/1 12/1 12/1 12/1 12/1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        checker_move m;
        ASSERT_EQ(read_move_quietly(c.mover, c.text, m), !c.steps.empty());
        if (c.steps.empty())
            continue;
        EXPECT_EQ(m.side, c.mover);
        ASSERT_EQ(m.count, static_cast<int>(c.steps.size()));
        for (int k = 0; k < m.count; ++k) {
            EXPECT_EQ(m.steps[static_cast<std::size_t>(k)].from, c.steps[static_cast<std::size_t>(k)].from);
            EXPECT_EQ(m.steps[static_cast<std::size_t>(k)].die, c.steps[static_cast<std::size_t>(k)].die);
        }
    }
}

}  // namespace
