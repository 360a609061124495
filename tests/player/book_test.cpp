#include "player/book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../test_support.h"
#include "engine/legality.h"

namespace {

std::string book_move(int d1, int d2, colour_code colour)
{
    char text[80];
    std::snprintf(text, sizeof text, "%s", "garbage to be replaced");
    write_book_move(d1, d2, colour, text);
    return text;
}

TEST(Book, KnownOpenings)
{
    const struct {
        int d1, d2;
        const char* white;
        const char* black;
    } cases[] = {
        {1, 3, "6/1 8/3", "19/1 17/3"},
        {3, 1, "6/1 8/3", "19/1 17/3"},
        {6, 5, "24/6/5", "1/6/5"},
        {5, 5, "13/5/5 13/5/5", "12/5/5 12/5/5"},
        {6, 6, "13/6 13/6 24/6 24/6", "12/6 12/6 1/6 1/6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(book_move(c.d1, c.d2, WHITE), c.white);
        EXPECT_EQ(book_move(c.d1, c.d2, BLACK), c.black);
    }
}

// Plays "p/d/e q/f" groups from the starting position with the legality
// primitives; answers the dice of the steps, or nothing at the first
// illegal one.
std::vector<int> dice_played(const std::string& text, colour_code colour)
{
    board_array b = starting_board();
    std::istringstream in(text);
    std::string group;
    std::vector<int> dice;
    while (in >> group) {
        std::istringstream g(group);
        int point = 0;
        char slash = 0;
        g >> point;
        int die = 0;
        while (g >> slash >> die) {
            const int p = point;
            const int d = die;
            if (slash != '/' || !(colour == BLACK ? black_legal(b, p, d) : white_legal(b, p, d)))
                return {};
            colour == BLACK ? black_apply(b, p, d) : white_apply(b, p, d);
            point = colour == BLACK ? point + die : point - die;
            dice.push_back(die);
        }
    }
    std::sort(dice.begin(), dice.end());
    return dice;
}

// Every roll, in either order: the same text; Black's is White's seen from
// the other side; it is legal from the starting position and plays exactly
// the dice rolled, four times for a double.
TEST(Book, EveryRollIsLegalAndUsesTheWholeRollForBothColours)
{
    for (int high = 1; high <= 6; ++high)
        for (int low = 1; low <= high; ++low) {
            SCOPED_TRACE(std::to_string(high) + "-" + std::to_string(low));
            const std::string white = book_move(high, low, WHITE);
            EXPECT_EQ(book_move(low, high, WHITE), white);
            EXPECT_EQ(book_move(high, low, BLACK), mirrored_move(white));
            EXPECT_EQ(book_move(low, high, BLACK), mirrored_move(white));
            const std::vector<int> roll =
                high == low ? std::vector<int>(4, high) : std::vector<int>{low, high};
            EXPECT_EQ(dice_played(white, WHITE), roll) << white;
            EXPECT_EQ(dice_played(mirrored_move(white), BLACK), roll) << white;
            EXPECT_LE(white.size(), 19u);
        }
}

// Dice the book does not know (only dice outside 1 to 6) give no move: the
// game then has no text to play and stops, as for any move that does not
// read.
TEST(Book, DiceOutsideTheTableGiveNoMove)
{
    for (const auto& [d1, d2, colour] : {std::tuple{3, 7, BLACK}, std::tuple{0, 4, WHITE}}) {
        char text[80] = "untouched";
        EXPECT_FALSE(write_book_move(d1, d2, colour, text)) << d1 << "-" << d2;
        EXPECT_STREQ(text, "");
    }
    char text[80];
    EXPECT_TRUE(write_book_move(4, 2, WHITE, text));
}

}  // namespace
