// The level-2 player: the move search's walk with the network as its scorer
// reaches the positions a roll allows, scores each once, and plays moves
// that the move parser accepts; the level switch picks the player.
#include "player/net_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../test_support.h"
#include "player/book.h"
#include "toolkit/net_moves.h"
#include "net_test_support.h"
#include "ui/notation.h"

namespace {

TEST(NetPlayer, ScoresEachPositionTheRollReachesOnce)
{
    fresh_console();
    std::mt19937 rng(77);
    position_finder finder;
    for (int i = 0; i < 1500; ++i) {
        const auto [b, colour, die1, die2] = next_random_roll(rng, i);
        board = b;
        const int count = count_dice(board, colour, die1, die2);
        if (count == 0)
            continue;
        std::vector<board_array> walked;
        search_hooks hooks;
        hooks.position_dump = [&](const board_array& scratch) { walked.push_back(live_form(scratch, colour)); };
        char text[80];
        net_search(board, colour, die1, die2, count, text, hooks);
        const std::vector<board_array> reached = finder.find(b, colour, die1, die2).positions;
        EXPECT_EQ(sorted_unique(walked), sorted_unique(reached)) << "roll " << die1 << "-" << die2;
        EXPECT_EQ(net_positions_scored(), static_cast<int>(reached.size()));
        EXPECT_EQ(board, b) << "the search leaves the position as it was";
    }
}

TEST(NetPlayer, PlaysMovesTheParserAccepts)
{
    fresh_console();
    std::mt19937 rng(2026);
    int moves = 0;
    for (int i = 0; i < 1500; ++i) {
        const auto [b, colour, die1, die2] = next_random_roll(rng, i);
        board = b;
        const int count = count_dice(board, colour, die1, die2);
        if (count == 0)
            continue;
        char text[80];
        const checker_move searched = net_search(board, colour, die1, die2, count, text);
        checker_move read;
        ASSERT_TRUE(read_move(board, colour, die1, die2, text, count, read)) << text << " roll " << die1 << "-" << die2;
        EXPECT_EQ(read, searched) << text << ": the move played is the move written";
        ++moves;
    }
    EXPECT_GT(moves, 1000);
}

TEST(NetPlayer, TheLevelPicksThePlayer)
{
    fresh_console();
    board = starting_board();
    char chosen[80];
    char expected[80];
    int count = 2;

    const checker_move book = computer_choose_move(board, BLACK, 6, 5, count, true, chosen);
    first(6, 5, BLACK, expected);
    EXPECT_STREQ(chosen, expected) << "level 1 opens from its book";
    EXPECT_EQ(book.count, 0) << "the book's move is only its text";
    const checker_move searched = computer_choose_move(board, BLACK, 4, 2, count, false, chosen);
    search_black(board, 4, 2, CHOOSE_MOVE, count, expected);
    EXPECT_STREQ(chosen, expected) << "level 1 searches after";
    EXPECT_EQ(searched, classic_search(board, BLACK, 4, 2, count, expected));

    set_computer_level(computer_level::network);
    const checker_move opening = computer_choose_move(board, BLACK, 6, 5, count, true, chosen);
    EXPECT_EQ(opening, net_search(board, BLACK, 6, 5, count, expected));
    EXPECT_STREQ(chosen, expected) << "level 2 searches on its first move too";
    set_computer_level(computer_level::classic);
}

}  // namespace
