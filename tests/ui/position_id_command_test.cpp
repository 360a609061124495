#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../test_support.h"
#include "engine/position_id.h"
#include "ui/command.h"
#include "ui_support.h"

namespace {

// The "id" command and "load" given a Position ID, with Black to move.
class PositionIdCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        fresh_console();
        show_position(starting_board());
    }

    command_result command(const char* text) { return g.command(text); }

    // Black to move before the roll, White 3 points up to Black's 5.
    lent_turn g = [] {
        lent_turn t;
        t.state.die1 = 0;
        t.state.die2 = 0;
        t.state.score[code_of(WHITE)] = 3;
        t.state.score[code_of(BLACK)] = 5;
        return t;
    }();
};

TEST_F(PositionIdCommand, IdShowsBothIdsUnderTheBoard)
{
    g.state.cube_value = 4;
    g.state.cube_owner = CUBE_WHITE;
    EXPECT_EQ(command("ID"), command_result::ask_again);
    match_key key;
    key.cube_value = 4;
    key.cube_owner = CUBE_WHITE;
    key.on_roll = key.to_act = BLACK;
    key.white_score = 3;
    key.black_score = 5;
    EXPECT_EQ(row_trimmed(17), "Position ID: 4HPwATDgc/ABMA  Match ID: " + match_id(key));
    EXPECT_EQ(board, starting_board());
}

TEST_F(PositionIdCommand, LoadTakesAPositionId)
{
    // Black to move, one Black checker on the bar, White's blot on its 5-point
    // (a case pinned against gnubg in tests/record/id_cases.txt).
    board_array expected = starting_board();
    expected[0].black = 1;
    expected[1].black = 1;
    expected[5].white = 1;
    expected[6].white = 4;
    fresh_console("0HPwATDgc/ABUA\nroll\n");
    EXPECT_EQ(command("load"), command_result::loaded);
    EXPECT_EQ(g.loaded, expected);
    EXPECT_EQ(scripted_input_left(), 5u) << "the ID ends the load";
}

TEST_F(PositionIdCommand, LoadRefusesAnIdThatIsNoPosition)
{
    board_array crowded{};
    crowded[6].white = 16;
    board_array shared = starting_board();
    shared[13].white = 4;
    shared[12].white = 1;  // where Black has five
    const struct {
        std::string id;
        const char* message;
    } cases[] = {
        {position_id(crowded, BLACK), "That ID has over 15 checkers of a side."},
        {position_id(shared, BLACK), "That ID has a point held by both sides."},
    };
    for (const auto& c : cases) {
        // The answer comes with the prompt again; the input ends there.
        fresh_console((c.id + "\n").c_str());
        show_position(starting_board());
        EXPECT_THROW(command("load"), end_of_input);
        EXPECT_EQ(board, starting_board()) << c.id;
        EXPECT_EQ(row_trimmed(18), std::string(c.message) + " point white black, or a Position ID:") << c.id;
    }
}

}  // namespace
