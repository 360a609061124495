#include "player/book.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "../test_support.h"
#include "engine/legality.h"

namespace {

// White's opening moves; Black's are the same moves seen from the other
// side (mirrored_move).
struct book_case {
    i16 high;
    i16 low;
    const char* white;
};

const book_case rows[] = {
    {6, 5, "24/6/5"},
    {6, 4, "24/6/4"},
    {6, 3, "24/6 13/3"},
    {6, 2, "24/6 13/2"},
    {6, 1, "13/6 8/1"},
    {5, 4, "13/5 13/4"},
    {5, 3, "6/3 8/5"},
    {5, 2, "13/5 13/2"},
    {5, 1, "24/1 13/5"},
    {4, 3, "13/4 13/3"},
    {4, 2, "6/2 8/4"},
    {4, 1, "13/4 24/1"},
    {3, 2, "13/3 13/2"},
    {3, 1, "6/1 8/3"},
    {2, 1, "13/2 24/1"},
    {6, 6, "13/6 13/6 24/6 24/6"},
    {5, 5, "13/5/5 13/5/5"},
    {4, 4, "24/4 24/4 13/4 13/4"},
    {3, 3, "6/3 6/3 8/3 8/3"},
    {2, 2, "13/2 13/2 6/2 6/2"},
    {1, 1, "6/1 6/1 8/1 8/1"},
};

std::string book_move(i16 d1, i16 d2, i16 colour)
{
    char text[80];
    std::snprintf(text, sizeof text, "%s", "garbage to be replaced");
    first(d1, d2, colour, text);
    return text;
}

TEST(Book, EveryRollInEitherOrderForBothColours)
{
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.high) + "-" + std::to_string(r.low));
        EXPECT_EQ(book_move(r.high, r.low, WHITE), r.white);
        EXPECT_EQ(book_move(r.low, r.high, WHITE), r.white);
        EXPECT_EQ(book_move(r.high, r.low, BLACK), mirrored_move(r.white));
        EXPECT_EQ(book_move(r.low, r.high, BLACK), mirrored_move(r.white));
    }
}

// Plays "p/d/e q/f" groups from the starting position with the legality
// primitives; answers the number of steps, or -1 at the first illegal one.
int steps_played(const std::string& text, i16 colour)
{
    board_array b = starting_board();
    std::istringstream in(text);
    std::string group;
    int steps = 0;
    while (in >> group) {
        std::istringstream g(group);
        int point = 0;
        char slash = 0;
        g >> point;
        int die = 0;
        while (g >> slash >> die) {
            const i16 p = static_cast<i16>(point);
            const i16 d = static_cast<i16>(die);
            if (!(colour == BLACK ? black_legal(b, p, d) : white_legal(b, p, d)))
                return -1;
            colour == BLACK ? black_apply(b, p, d) : white_apply(b, p, d);
            point = colour == BLACK ? point + die : point - die;
            ++steps;
        }
    }
    return steps;
}

TEST(Book, EveryMoveIsLegalAndUsesTheWholeRoll)
{
    for (const auto& r : rows) {
        const int wanted = r.high == r.low ? 4 : 2;
        EXPECT_EQ(steps_played(r.white, WHITE), wanted) << r.white;
        EXPECT_EQ(steps_played(mirrored_move(r.white), BLACK), wanted) << r.white;
    }
}

// The message goes to standard output; the child sends it to standard error
// so that the death test can read it.
void first_to_stderr(i16 d1, i16 d2, i16 colour)
{
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    char text[80];
    first(d1, d2, colour, text);
}

TEST(BookDeathTest, DiceOutsideTheTablePanic)
{
    EXPECT_EXIT(first_to_stderr(3, 7, 1), ::testing::ExitedWithCode(1), "first: panic: die 7, 3 who 1$");
    EXPECT_EXIT(first_to_stderr(0, 4, 0), ::testing::ExitedWithCode(1), "first: panic: die 4, 0 who 0$");
}

}  // namespace
