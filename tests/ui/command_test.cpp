#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../test_support.h"
#include "engine/position_id.h"
#include "engine/random.h"
#include "ui/board_display.h"
#include "ui/command.h"
#include "ui/help.h"
#include "ui/settings.h"
#include "ui_support.h"

namespace {

constexpr command_result go_on = command_result::go_on;
constexpr command_result ask_again = command_result::ask_again;

class Command : public ::testing::Test {
protected:
    void SetUp() override
    {
        fresh_console();
        show_position(starting_board());
    }
    const switches_scope switches;  // debug level 0 for each test, and back after it
    lent_turn g;
};

constexpr command_result not_understood = command_result::not_understood;
constexpr const char* UNKNOWN = "I didn't understand that! Type ? for help.";
constexpr const char* ROLL_FIRST = "Roll first: press Enter, then type your move.";

TEST_F(Command, RollAndTextThatIsNoCommand)
{
    const struct {
        const char* text;
        colour_code mover;
        command_result result;
        const char* answer;  // row 18 afterwards, or null when no row changes
    } cases[] = {
        {"roll", BLACK, go_on, nullptr},
        {"ROLL", WHITE, go_on, nullptr},
        {"RoLl", BLACK, go_on, nullptr},
        {"", BLACK, go_on, nullptr},
        {"rolls", BLACK, not_understood, UNKNOWN},
        {" roll", BLACK, not_understood, UNKNOWN},
        {"rol", WHITE, not_understood, UNKNOWN},
        {"hello", BLACK, not_understood, UNKNOWN},
        {"xyz", WHITE, not_understood, UNKNOWN},
        {"hint", BLACK, not_understood, UNKNOWN},
        {"HINT", WHITE, not_understood, UNKNOWN},
        {"dumpx", BLACK, not_understood, UNKNOWN},
        {"loads", BLACK, not_understood, UNKNOWN},
        {"debugx", BLACK, not_understood, UNKNOWN},
        {"forcerol", BLACK, not_understood, UNKNOWN},
        {" ", BLACK, not_understood, UNKNOWN},
        // A move, whether or not the dice to come would allow it.
        {"13/5 13/4", WHITE, not_understood, ROLL_FIRST},
        {"12/5 12/4", BLACK, not_understood, ROLL_FIRST},
        {"b/3", BLACK, not_understood, ROLL_FIRST},
        {"B/3", WHITE, not_understood, ROLL_FIRST},
        {"24/18/13", WHITE, not_understood, ROLL_FIRST},
        {"  1/6/5   12/4 ", BLACK, not_understood, ROLL_FIRST},
        // Text that reads as no move is not understood.
        {"13/5/", WHITE, not_understood, UNKNOWN},
        {"13", WHITE, not_understood, UNKNOWN},
        {"b", BLACK, not_understood, UNKNOWN},
        {"13-5", WHITE, not_understood, UNKNOWN},
        {"1/1 1/1 1/1 1/1 1/1", BLACK, not_understood, UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fresh_console();
        show_position(starting_board());
        put_text(18, 0, "White rolls a 6 and a 5 and moves 24/6/5", 7);
        const board_array before = board;
        const screen_model screen_before = screen();
        g.turn = c.mover;
        g.game_result = WON_BY_WHITE;
        EXPECT_EQ(g.command(c.text), c.result);
        EXPECT_EQ(g.game_result, GAME_GOES_ON);
        EXPECT_EQ(g.cube_value, 1);
        EXPECT_EQ(g.cube_owner, CUBE_CENTRED);
        EXPECT_EQ(debug_level, 0);
        EXPECT_TRUE(same_board(board, before));
        if (c.answer == nullptr) {
            EXPECT_TRUE(same_screen_except(screen_before, -1));
        } else {
            EXPECT_EQ(row_trimmed(18), c.answer);
            EXPECT_TRUE(same_screen_except(screen_before, 18)) << "the answer is on row 18 alone";
        }
    }
}

TEST_F(Command, TextIsLoweredInPlace)
{
    g.command("HeLLo 12/5");
    EXPECT_STREQ(g.pre_command, "hello 12/5");
}

TEST_F(Command, QuitDialogue)
{
    const struct {
        const char* text;
        colour_code mover;
        const char* key;
        command_result result;
        game_result_code game_result;
    } cases[] = {
        {"q", BLACK, "y", go_on, WON_BY_WHITE},       {"Q", BLACK, "Y", go_on, WON_BY_WHITE},
        {"quit", WHITE, "y", go_on, WON_BY_BLACK},    {"QUIT", WHITE, "Y", go_on, WON_BY_BLACK},
        {"q", BLACK, "n", ask_again, GAME_GOES_ON},   {"quit", WHITE, "x", ask_again, GAME_GOES_ON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " key " + c.key);
        fresh_console(c.key);
        g.turn = c.mover;
        EXPECT_EQ(g.command(c.text), c.result);
        EXPECT_EQ(g.game_result, c.game_result);
        if (c.result == go_on) {
            EXPECT_EQ(row_trimmed(20), "Do you really want to quit?");
        } else {
            EXPECT_EQ(row_trimmed(20), "Well ok then!");
            EXPECT_STREQ(g.pre_command, "");
        }
    }
    // No key left: not a yes; the end of input ends the run instead.
    fresh_console("");
    g = lent_turn{};
    EXPECT_THROW(g.command("q"), end_of_input);
    EXPECT_EQ(g.game_result, GAME_GOES_ON);
}

// The rows below the prompt, as the person reads them.
std::string shown_rows()
{
    std::string text;
    for (int r = SHOWN_FIRST_ROW; r < SHOWN_FIRST_ROW + SHOWN_ROWS; ++r)
        text += row_trimmed(r) + "\n";
    return text;
}

TEST_F(Command, HelpAtTheRollPromptForEitherColour)
{
    for (const char* word : {"help", "HELP", "?"}) {
        for (colour_code colour : {BLACK, WHITE}) {
            SCOPED_TRACE(std::string(word) + " by " + colour_name(colour));
            fresh_console();
            show_position(starting_board());
            const board_array before = board;
            const screen_model screen_before = screen();
            g.turn = colour;
            EXPECT_EQ(g.command(word), ask_again);
            const std::string help = shown_rows();
            for (const char* command : {"roll", "double", "quit", "help or ?", "load", "dump", "debug", "forceroll"})
                EXPECT_NE(help.find(command), std::string::npos) << command;
            // The example moves a checker the side has at the start, its own way.
            EXPECT_NE(help.find(colour == BLACK ? "12/5 moves your checker on 12 by 5, to 17"
                                                : "13/5 moves your checker on 13 by 5, to 8"),
                      std::string::npos)
                << help;
            EXPECT_TRUE(same_board(board, before));
            for (int r = 0; r < SHOWN_FIRST_ROW; ++r)
                EXPECT_EQ(std::memcmp(screen().cells[r], screen_before.cells[r], sizeof screen().cells[r]), 0)
                    << "row " << r << " changed";
        }
    }
}

TEST_F(Command, WordsOfTheMovePrompt)
{
    const struct {
        const char* text;
        colour_code mover;
        const char* keys;
        move_prompt_result result;
        game_result_code game_result;
        int row;              // where the answer shows, or -1
        const char* answer;   // the start of that row
    } cases[] = {
        {"q", BLACK, "y", move_prompt_result::game_ended, WON_BY_WHITE, 20, "Do you really want to quit?"},
        {"QUIT", WHITE, "Y", move_prompt_result::game_ended, WON_BY_BLACK, 20, "Do you really want to quit?"},
        {"quit", BLACK, "n", move_prompt_result::done, GAME_GOES_ON, 20, "Well ok then!"},
        {"d", BLACK, "y", move_prompt_result::done, GAME_GOES_ON, 18, "A double comes before the roll"},
        {"Double", WHITE, "", move_prompt_result::done, GAME_GOES_ON, 18, "A double comes before the roll"},
        {"dbl", BLACK, "", move_prompt_result::done, GAME_GOES_ON, 18, "A double comes before the roll"},
        {"help", BLACK, "", move_prompt_result::done, GAME_GOES_ON, SHOWN_FIRST_ROW, "A move names"},
        {"?", WHITE, "", move_prompt_result::done, GAME_GOES_ON, SHOWN_FIRST_ROW, "A move names"},
        {"12/5 12/4", BLACK, "", move_prompt_result::a_move, GAME_GOES_ON, -1, ""},
        {"B/3", WHITE, "", move_prompt_result::a_move, GAME_GOES_ON, -1, ""},
        {"roll", BLACK, "", move_prompt_result::a_move, GAME_GOES_ON, -1, ""},
        {" q", BLACK, "", move_prompt_result::a_move, GAME_GOES_ON, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " keys " + c.keys);
        fresh_console(c.keys);
        show_position(starting_board());
        const board_array before = board;
        const screen_model screen_before = screen();
        g = lent_turn{};
        g.turn = c.mover;
        EXPECT_EQ(g.move_prompt(c.text), c.result);
        EXPECT_EQ(g.game_result, c.game_result);
        EXPECT_TRUE(same_board(board, before));
        EXPECT_EQ(g.cube_value, 1);
        if (c.row < 0) {
            EXPECT_STREQ(g.pre_command, c.text) << "a move is left as typed";
            EXPECT_TRUE(same_screen_except(screen_before, -1));
        } else {
            EXPECT_EQ(row_trimmed(c.row).rfind(c.answer, 0), 0u) << row_trimmed(c.row);
        }
    }
}

TEST_F(Command, MoveHelpShowsTheNotationForEitherColour)
{
    for (colour_code colour : {BLACK, WHITE}) {
        SCOPED_TRACE(colour_name(colour));
        fresh_console();
        g.turn = colour;
        EXPECT_EQ(g.move_prompt("help"), move_prompt_result::done);
        const std::string help = shown_rows();
        const char* const expected[2][4] = {
            {"13/5 13/4 moves two checkers from 13 (to 8 and 9)", "24/6/5", "3/3 bears off", "b/3 enters"},
            {"12/5 12/4 moves two checkers from 12 (to 17 and 16)", "1/6/5", "22/3 bears off", "b/3 enters"},
        };
        for (const char* text : expected[colour == BLACK ? 1 : 0])
            EXPECT_NE(help.find(text), std::string::npos) << text << " in\n" << help;
        for (const char* command : {"hint", "q or quit", "help or ?"})
            EXPECT_NE(help.find(command), std::string::npos) << command;
    }
}

// A double offered and answered: by the human's first Y or N key (other
// keys are ignored, and the end of input ends the run), or by the computer without
// reading a key. An accepted cube goes to the taker, drawn at its place.
TEST_F(Command, DoubleOfferedAndAnswered)
{
    const char* const accepted_by_white = "Black doubles. Do you accept? Yes.";
    const struct {
        const char* word;
        const char* keys;
        colour_code mover;
        cube_owner_code owner;
        int value;
        bool flip;
        bool black_is_computer;
        const char* question_row;
        game_result_code game_result;
        int new_value;
        cube_owner_code new_owner;
        std::size_t keys_left;
        int cube_row;  // the middle row of the cube's place, when checked
    } cases[] = {
        {"d", "xzy", BLACK, CUBE_CENTRED, 1, 0, 0, accepted_by_white, GAME_GOES_ON, 2, CUBE_WHITE, 0, 3},
        {"double", "xzy", BLACK, CUBE_CENTRED, 1, 0, 0, accepted_by_white, GAME_GOES_ON, 2, CUBE_WHITE, 0, 3},
        {"DBL", "xzy", BLACK, CUBE_CENTRED, 1, 0, 0, accepted_by_white, GAME_GOES_ON, 2, CUBE_WHITE, 0, 3},
        {"Double", "xzy", BLACK, CUBE_CENTRED, 1, 0, 0, accepted_by_white, GAME_GOES_ON, 2, CUBE_WHITE, 0, 3},
        // Flipped: White's place is below.
        {"d", "Y", BLACK, CUBE_CENTRED, 1, 1, 0, accepted_by_white, GAME_GOES_ON, 2, CUBE_WHITE, 0, 13},
        {"d", "n", BLACK, CUBE_CENTRED, 1, 0, 0, "Black doubles. Do you accept? No.", WON_BY_BLACK, 1, CUBE_CENTRED, 0,
         -1},
        // Level pip counts: the computer playing Black accepts.
        {"double", "n", WHITE, CUBE_WHITE, 4, 0, 1, "White doubles. Do you accept? Yes.", GAME_GOES_ON, 8, CUBE_BLACK,
         1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " answered by " + (c.black_is_computer != 0 ? "the computer" : c.keys));
        fresh_console(c.keys);
        show_position(starting_board());
        g = lent_turn{};
        g.turn = c.mover;
        g.cube_owner = c.owner;
        g.cube_value = c.value;
        g.flip = c.flip;
        g.black_is_computer = c.black_is_computer;
        EXPECT_EQ(g.command(c.word), go_on);
        EXPECT_EQ(row_trimmed(c.mover == WHITE ? 18 : 19), c.question_row);
        EXPECT_EQ(g.game_result, c.game_result);
        EXPECT_EQ(g.cube_value, c.new_value);
        EXPECT_EQ(g.cube_owner, c.new_owner);
        EXPECT_EQ(scripted_input_left(), c.keys_left);
        if (c.game_result == GAME_GOES_ON) {
            EXPECT_STREQ(g.pre_command, "");
        }
        if (c.cube_row >= 0) {
            EXPECT_EQ(row_text(c.cube_row, 27, 5), "\xb3 2 \xb3");
        }
    }
    // Keys that answer nothing, then the end of input: the cube stays.
    fresh_console("abc");
    show_position(starting_board());
    g = lent_turn{};
    g.turn = BLACK;
    EXPECT_THROW(g.command("d"), end_of_input);
    EXPECT_EQ(g.cube_value, 1);
    EXPECT_EQ(g.game_result, GAME_GOES_ON);
}

TEST_F(Command, DoubleRefused)
{
    const struct {
        colour_code mover;
        cube_owner_code owner;
        int value;
        int row;
        const char* message;
    } cases[] = {
        {WHITE, CUBE_BLACK, 2, 18, "You do not have control of the doubling cube."},
        {BLACK, CUBE_WHITE, 2, 19, "You do not have control of the doubling cube."},
        {WHITE, CUBE_WHITE, 64, 18, "The doubling cube only goes up to 64."},
        {BLACK, CUBE_CENTRED, 64, 19, "The doubling cube only goes up to 64."},
        {BLACK, CUBE_WHITE, 64, 19, "The doubling cube only goes up to 64."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        fresh_console("y");
        show_position(starting_board());
        // The message is written over the row without clearing it first.
        put_text(c.row, 0, std::string(70, '#').c_str(), 7);
        g = lent_turn{};
        g.turn = c.mover;
        g.cube_owner = c.owner;
        g.cube_value = c.value;
        EXPECT_EQ(g.command("double"), ask_again);
        const std::string row = row_text(c.row);
        EXPECT_EQ(row.substr(0, std::strlen(c.message)), c.message);
        EXPECT_EQ(row[std::strlen(c.message)], '#');
        EXPECT_EQ(g.cube_owner, c.owner);
        EXPECT_EQ(g.cube_value, c.value);
        EXPECT_EQ(g.game_result, GAME_GOES_ON);
        EXPECT_EQ(debug_level, 0) << "the refused double went on to the debug command";
        EXPECT_EQ(scripted_input_left(), 1u);
    }
}

TEST_F(Command, DebugCyclesThroughFourLevels)
{
    for (int expected : {1, 2, 3, 0, 1}) {
        put_text(18, 0, std::string(70, '#').c_str(), 7);
        EXPECT_EQ(g.command("debug"), ask_again);
        EXPECT_EQ(debug_level, expected);
        EXPECT_EQ(row_trimmed(18), "debug = " + std::to_string(expected)) << "the rest of the row is cleared";
        EXPECT_EQ(cell_attr(18, 0), 13);
    }
    set_debug_level(7);  // as the command line may set it
    g.command("DEBUG");
    EXPECT_EQ(debug_level, 0);
}

TEST_F(Command, DebugDoesNotGoOnToLoad)
{
    const board_array before = board;
    EXPECT_EQ(g.command("debug"), ask_again);
    EXPECT_TRUE(same_board(board, before));
    EXPECT_EQ(scripted_input_left(), 0u);
}

TEST_F(Command, LoadReplacesThePosition)
{
    fresh_console("1 2 0\n24 0 2\n\nroll\n");
    show_position(starting_board());
    EXPECT_EQ(g.command("load"), ask_again);
    EXPECT_TRUE(same_board(board, make_board({{1, 2, 0}, {24, 0, 2}})));
    EXPECT_STREQ(g.pre_command, "");
    // The rest of the input is left for the next prompt.
    EXPECT_EQ(scripted_input_left(), 5u);
    // The empty board picture was drawn again, then the checkers.
    EXPECT_EQ(cell_char(2, 3), GLYPH_WHITE);
    EXPECT_EQ(cell_char(14, 3), GLYPH_BLACK);
    EXPECT_EQ(cell_char(2, 23), ' ') << "the checkers of the old position are gone";
    EXPECT_EQ(row_trimmed(18), "") << "the load prompt is gone";
}

TEST_F(Command, LoadByPositionIdDrawsTheCheckersAndTheirPips)
{
    board_array only_two{};
    only_two[1].white = 2;
    only_two[24].black = 2;
    fresh_console((position_id(only_two, BLACK) + "\n").c_str());
    show_position(starting_board());
    EXPECT_EQ(g.command("load"), ask_again);
    EXPECT_EQ(board, only_two);
    EXPECT_EQ(cell_char(2, 3), GLYPH_WHITE) << "White's two on point 1, top left";
    EXPECT_EQ(cell_char(3, 3), GLYPH_WHITE);
    EXPECT_EQ(cell_char(14, 3), GLYPH_BLACK) << "Black's two on point 24, bottom left";
    EXPECT_EQ(cell_char(2, 23), ' ') << "the old position is gone";
    EXPECT_EQ(row_trimmed(18), "") << "the load prompt is gone";
    EXPECT_NE(row_text(0).find("White pips:   2"), std::string::npos) << row_text(0);
    EXPECT_NE(row_text(1).find("Black pips:   2"), std::string::npos) << row_text(1);
}

TEST_F(Command, LoadLeavesTheCubeWhereItIs)
{
    // Checkers on both bars stand beside the cube in the middle column, in
    // three layers; a refused position is drawn and erased there too.
    const struct {
        cube_owner_code owner;
        int value;
        bool flip;
        int row;  // of the cube's middle
    } cases[] = {
        {CUBE_CENTRED, 1, false, 8}, {CUBE_CENTRED, 1, true, 8}, {cube_owned_by(WHITE), 4, false, 3},
        {cube_owned_by(WHITE), 4, true, 13}, {cube_owned_by(BLACK), 64, false, 13}, {cube_owned_by(BLACK), 64, true, 3},
    };
    for (const char* lines : {"0 0 5\n25 5 0\n1 1 0\n24 0 1\n\n", "0 0 5\n25 5 0\n\n1 2 0\n\n"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << lines << "value " << c.value << " flip " << c.flip);
            fresh_console(lines);
            g = lent_turn{};
            g.cube_owner = c.owner;
            g.cube_value = c.value;
            g.flip = c.flip;
            show_position(starting_board(), c.flip);
            draw_cube(c.owner, c.value, c.flip);
            EXPECT_EQ(g.command("load"), ask_again);
            if (scripted_input_left() > 0) {
                EXPECT_EQ(g.command("load"), ask_again);  // the second load is refused: White alone
            }
            EXPECT_EQ(board[0].black, 5);
            char middle[8];
            std::snprintf(middle, sizeof middle, "%2d", c.value);
            EXPECT_EQ(row_text(c.row).substr(28, 2), middle);
            EXPECT_EQ(cell_char(c.row - 1, 27), 218) << "the cube's top left corner";
        }
    }
}

TEST_F(Command, LoadTakesFewCheckersAndLinesThatPlaceNothing)
{
    fresh_console("7 2 0\n0 0 1\n25 1 0\n7 0 0\n99 0 0\n 12   1  0 \n\n");
    EXPECT_EQ(g.command("LOAD"), ask_again);
    EXPECT_TRUE(same_board(board, make_board({{7, 2, 0}, {0, 0, 1}, {25, 1, 0}, {12, 1, 0}})));
}

TEST_F(Command, LoadRefusesBadLines)
{
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"1 2", "Type a point, a White and a Black count."},
        {"a b c", "Type a point, a White and a Black count."},
        {"1 2 0 4", "Type a point, a White and a Black count."},
        {"1/2/0", "Type a point, a White and a Black count."},
        {"forceroll 5 2", "Type a point, a White and a Black count."},
        {"1 -1 0", "Counts must be 0 or more."},
        {"1 0 -5", "Counts must be 0 or more."},
        {"0 1 0", "White goes on 1 to 25, Black on 0 to 24."},
        {"25 0 1", "White goes on 1 to 25, Black on 0 to 24."},
        {"26 1 0", "White goes on 1 to 25, Black on 0 to 24."},
        {"-1 0 1", "White goes on 1 to 25, Black on 0 to 24."},
        {"99999 1 0", "White goes on 1 to 25, Black on 0 to 24."},
        {"5 16 0", "No side may have more than 15 checkers."},
        {"5 0 99999", "No side may have more than 15 checkers."},
        {"6 14 0", "No side may have more than 15 checkers."},  // with the two White of the first line
        {"7 1 1", "No point may hold both sides."},
        {"3 0 1", "No point may hold both sides."},  // where the first line put White
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        fresh_console((std::string("3 2 0\n") + c.line + "\n").c_str());
        show_position(starting_board());
        g = lent_turn{};
        EXPECT_THROW(g.command("load"), end_of_input);
        // The end of input ends the run in the middle of the load: the
        // position in play is as it was, the picture shows the good line
        // alone, and the answer to the bad one stays in front of the prompt.
        EXPECT_EQ(board, starting_board());
        EXPECT_EQ(cell_char(3, 11), GLYPH_WHITE) << "the second of White's two on point 3";
        EXPECT_EQ(cell_char(4, 11), ' ');
        EXPECT_EQ(cell_char(2, 23), ' ') << "the checkers of the position in play are gone from the picture";
        EXPECT_EQ(row_trimmed(18), std::string(c.message) + " point white black, or a Position ID:");
    }
}

TEST_F(Command, LoadGoesOnAfterABadLine)
{
    fresh_console("1 20 0\n1 15 0\n24 0 15\n24 0 1\n\n");
    EXPECT_EQ(g.command("load"), ask_again);
    EXPECT_TRUE(same_board(board, make_board({{1, 15, 0}, {24, 0, 15}})));
    EXPECT_EQ(row_trimmed(18), "") << "the position was taken; the answer to the last line went with the prompt";
    EXPECT_EQ(scripted_input_left(), 0u);
}

TEST_F(Command, LoadStopsAtTheEndOfInput)
{
    // The last line has no newline and reads like a command: it is a bad
    // position line, and the end of input that follows it ends the load.
    fresh_console("2 1 0\nforceroll 5 2");
    show_position(starting_board());
    set_random_state(5);
    EXPECT_THROW(g.command("load"), end_of_input);
    EXPECT_EQ(board, starting_board());
    EXPECT_EQ(random_state(), 5u) << "the end of the load ran forceroll";
}

// The characters of the board picture and the pip counts beside it.
std::string picture_text()
{
    std::string text;
    for (int r = 0; r <= 16; ++r)
        text += row_trimmed(r) + "\n";
    return text;
}

// What each load leaves in play, on the picture and on row 18. Black is to
// move, in play is the position of 0HPwATDgc/ABUA (Black on the bar, a White
// blot on the 5-point).
TEST_F(Command, LoadKeepsThePositionUnlessItEndsWithOneThatCanBePlayed)
{
    board_array in_play = starting_board();
    in_play[0].black = 1;
    in_play[1].black = 1;
    in_play[5].white = 1;
    in_play[6].white = 4;
    board_array shut_out{};  // three of each side on the bar behind closed boards
    shut_out[0].black = 3;
    shut_out[25].white = 3;
    std::string shut_out_lines = "0 0 3\n25 3 0\n";
    for (int p = 1; p <= 6; ++p) {
        shut_out[static_cast<std::size_t>(p)].white = 2;
        shut_out[static_cast<std::size_t>(25 - p)].black = 2;
        shut_out_lines += std::to_string(p) + " 2 0\n" + std::to_string(25 - p) + " 0 2\n";
    }
    const board_array two_each = make_board({{1, 2, 0}, {24, 0, 2}});
    const std::string prompt = " point white black, or a Position ID:";
    const struct {
        const char* what;
        std::string lines;
        bool ends;                // false: the input ends at the prompt after the last line
        board_array after;        // in play afterwards
        board_array picture;      // what the picture shows
        std::string answer;       // row 18 afterwards
    } cases[] = {
        {"an empty first line cancels", "\n", true, in_play, in_play, ""},
        {"a line of blanks is empty", "  \t \n", true, in_play, in_play, ""},
        {"an ID with blanks and padding", "  4HPwATDgc/ABMA==  \n", true, starting_board(), starting_board(), ""},
        {"an ID after a tab, with padding", "\t4HPwATDgc/ABMA=\n", true, starting_board(), starting_board(), ""},
        {"13 characters", "4HPwATDgc/ABM\n", false, in_play, in_play, "A Position ID has 14 characters." + prompt},
        {"15 characters", "4HPwATDgc/ABMAA\n", false, in_play, in_play, "A Position ID has 14 characters." + prompt},
        {"13 characters, then an empty line", "4HPwATDgc/ABM\n\n", true, in_play, in_play, ""},
        {"13 characters, then the whole ID", "4HPwATDgc/ABM\n4HPwATDgc/ABMA\n", true, starting_board(),
         starting_board(), ""},
        {"one character not Base64", "4HPwATDgc/AB!A\n", false, in_play, in_play, "That is not a Position ID." + prompt},
        {"one wrong character: 16 checkers", "4HPwBTDgc/ABMA\n", false, in_play, in_play,
         "That ID has over 15 checkers of a side." + prompt},
        {"both sides shut out", "27YBAHDbtgEAcA\n", false, in_play, in_play,
         "Neither side can move with any roll." + prompt},
        {"a side with no checkers", "AAAAwP8fAAAAAA\n", false, in_play, in_play,
         "White has no checkers on the board." + prompt},
        {"a refused ID, then an empty line", "27YBAHDbtgEAcA\n\n", true, in_play, in_play, ""},
        {"point lines", "1 2 0\n24 0 2\n\n", true, two_each, two_each, ""},
        {"point lines, then an ID", "1 2 0\n4HPwATDgc/ABMA\n", false, in_play, make_board({{1, 2, 0}}),
         "An ID can not follow point lines." + prompt},
        {"point lines that leave Black no checker", "1 2 0\n\n", true, in_play, in_play,
         "Black has no checkers on the board."},
        {"point lines that place nothing", "7 0 0\n\n", true, in_play, in_play, "White has no checkers on the board."},
        {"point lines that shut both sides out", shut_out_lines + "\n", true, in_play, in_play,
         "Neither side can move with any roll."},
        {"the shut-out position, before its last line", shut_out_lines, false, in_play, shut_out, prompt.substr(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A position loaded is drawn on a board drawn anew, with the cube.
        const bool loaded = c.after != in_play;
        fresh_console(c.lines.c_str());
        show_position(c.picture);
        if (loaded)
            draw_cube(CUBE_CENTRED, 1, false);
        const std::string expected_picture = picture_text();
        fresh_console(c.lines.c_str());
        show_position(in_play);
        const screen_model before = screen();
        g = lent_turn{};
        if (c.ends)
            EXPECT_EQ(g.command("load"), ask_again);
        else
            EXPECT_THROW(g.command("load"), end_of_input);
        EXPECT_EQ(board, c.after);
        EXPECT_EQ(picture_text(), expected_picture);
        EXPECT_EQ(row_trimmed(18), c.answer);
        if (c.ends && c.after == in_play && c.answer.empty()) {
            EXPECT_TRUE(same_screen_except(before, 18)) << "a cancelled load clears its prompt and draws nothing";
        }
    }
}

TEST_F(Command, LoadPutsBackTheRowALongLineWrapsInto)
{
    // After the answer to the first line the pasted ID, typed from column
    // 76, wraps into Black's row; once read, the row is as it was, and
    // stays so when the load is cancelled.
    fresh_console("4HPwBTDgc/ABMA\n  0HPwATDgc/ABU!==  \n\n", true);
    show_position(starting_board());
    put_text(19, 0, "Black rolls a 6 and a 5 and moves 24/18 13/8", 7);
    const std::string black_row = row_trimmed(19);
    EXPECT_EQ(g.command("load"), ask_again);
    EXPECT_EQ(board, starting_board()) << "nothing was taken";
    EXPECT_EQ(row_trimmed(19), black_row);
}

TEST_F(Command, ForcerollShowsTwoFaces)
{
    const struct {
        const char* text;
        const char* box1_middle;
        const char* box0_middle;
    } cases[] = {
        {"forceroll 5 2", "  O  ", "     "},
        {"FORCEROLL 5 2", "  O  ", "     "},
        {"forceroll;4 1", "     ", "  O  "},  // the tenth character is skipped whatever it is
        {"forceroll 5", "  O  ", "XXXXX"},
        {"forceroll", "XXXXX", "XXXXX"},
        {"forceroll ", "XXXXX", "XXXXX"},
        {"forceroll 9 9", "XXXXX", "XXXXX"},
        {"forcerollx4 4", "     ", "     "},
        {"forceroll  3 3", "  O  ", "  O  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fresh_console();
        for (int r : {5, 11})
            put_text(r, 66, "XXXXXXXXXX", 10);
        set_random_state(1);
        g = lent_turn{};
        EXPECT_EQ(g.command(c.text), ask_again);
        EXPECT_EQ(row_text(5, 66, 5), c.box1_middle);
        EXPECT_EQ(row_text(11, 71, 5), c.box0_middle);
        EXPECT_EQ(g.die1, 3);
        EXPECT_EQ(g.die2, 5);
        // Both boxes draw their orientation, with a number or without.
        EXPECT_EQ(random_state(), state_after_draws(1, 2));
    }
}

TEST_F(Command, DumpOfTheStartingPosition)
{
    put_text(21, 0, "something to clear away that is long enough to see it cleared", 3);
    EXPECT_EQ(g.command("dump"), ask_again);
    EXPECT_EQ(row_trimmed(21), "00 00 00 00 00 00 05 00 03 00 00 00 00 05 00 00 00 00 00 00 00 00 00 00 02 00");
    EXPECT_EQ(row_trimmed(22), "00 02 00 00 00 00 00 00 00 00 00 00 05 00 00 00 00 03 00 05 00 00 00 00 00 00");
    EXPECT_EQ(row_trimmed(23), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(cell_attr(21, 0), 7);
    EXPECT_EQ(cell_attr(21, 79), 7);
}

}  // namespace
