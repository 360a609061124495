/*
 * Types words at the roll prompt (command) and at the move prompt (move_prompt) and checks the
 * result code, the text on the screen, the keys consumed and what must stay untouched. Both
 * prompts work on a lent_turn, which carries the game state, the typed line, the debug level and
 * the tutor switch, while the board and the screen are globals. A loaded position arrives in the
 * turn's loaded member, and the board in play keeps its checkers. Because draws from the dice
 * stream would change later rolls, many tests compare its state before and after.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "../test_support.h"
#include "engine/position_id.h"
#include "engine/random.h"
#include "ui/board_display.h"
#include "ui/command.h"
#include "ui/help.h"
#include "ui_support.h"

namespace {

constexpr command_result go_on = command_result::go_on;
constexpr command_result ask_again = command_result::ask_again;

// Starts each test with the starting position both on the board and on the screen. Tests that loop
// over cases repeat these two calls themselves, because SetUp runs once per test and not once per
// case.
class Command : public ::testing::Test {
protected:
    void SetUp() override
    {
        fresh_console();
        show_position(starting_board());
    }
    // Keeps its state from one command to the next within a test. Loops that need independent
    // cases assign a new lent_turn, while others rely on the carry-over.
    lent_turn g;
};

constexpr command_result not_understood = command_result::not_understood;
constexpr const char* UNKNOWN = "I didn't understand that! Type ? for help.";
constexpr const char* ROLL_FIRST = "Roll first: press Enter, then type your move.";

TEST_F(Command, RollAndTextThatIsNoCommand)
{
    // The text only has to have the form of a move to get the advice to roll first. "13/5/" lacks
    // a number after its last slash, and five groups are one more than the four steps a double
    // allows, so both count as not understood.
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
        {"hints", BLACK, not_understood, UNKNOWN},
        {"tutors", WHITE, not_understood, UNKNOWN},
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
        // Row 18 starts with an earlier message, so the cases without an answer can show that it
        // survives, and the others that it is replaced in full.
        put_text(18, 0, "White rolls a 6 and a 5 and moves 24/6/5", 7);
        const board_array before = board;
        const screen_model screen_before = screen();
        g.state.on_roll = c.mover;
        const std::uint32_t dice_before = g.state.dice.state;
        EXPECT_EQ(g.command(c.text), c.result);
        EXPECT_EQ(g.state.dice.state, dice_before) << "a draw from the game's random stream";
        // The turn is not renewed in this loop, so a level raised by an earlier text would show
        // here too.
        EXPECT_EQ(g.debug_level, 0);
        EXPECT_TRUE(same_board(board, before));
        if (c.answer == nullptr) {
            // Row -1 does not exist, so no row is excused and the whole screen must match.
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
    EXPECT_STREQ(g.typed_line, "hello 12/5");
}

TEST_F(Command, QuitDialogue)
{
    const struct {
        const char* text;
        colour_code mover;
        const char* key;
        command_result result;
    } cases[] = {
        {"q", BLACK, "y", command_result::quit},     {"Q", BLACK, "Y", command_result::quit},
        {"quit", WHITE, "y", command_result::quit},  {"QUIT", WHITE, "Y", command_result::quit},
        {"q", BLACK, "n", ask_again},                {"quit", WHITE, "x", ask_again},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " key " + c.key);
        // Exactly one key is supplied, which is all the question may read.
        fresh_console(c.key);
        g.state.on_roll = c.mover;
        EXPECT_EQ(g.command(c.text), c.result);
        if (c.result == command_result::quit) {
            EXPECT_EQ(row_trimmed(20), "Do you really want to quit?");
        } else {
            EXPECT_EQ(row_trimmed(20), "Well ok then!");
            // A declined quit also empties the typed line, so the word does not linger for the
            // next prompt.
            EXPECT_STREQ(g.typed_line, "");
        }
    }
    // No key left: not a yes; the end of input ends the run instead.
    fresh_console("");
    g = lent_turn{};
    // Running out of input leaves by an exception and not by a result code, so it can not be
    // mistaken for an answer of no.
    EXPECT_THROW(g.command("q"), end_of_input);
}

// The rows below the prompt, as the person reads them.
std::string shown_rows()
{
    std::string text;
    // Each row ends with a newline, so a phrase is found only when it stands whole on one row.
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
            g.state.on_roll = colour;
            EXPECT_EQ(g.command(word), ask_again);
            // The examples follow the direction of play: Black's point numbers rise, 12 + 5 = 17,
            // and White's fall, 13 - 5 = 8.
            const std::string help = shown_rows();
            for (const char* command : {"roll", "double", "quit", "help or ?", "hint", "tutor", "undo or back", "id",
                                        "load", "dump", "debug", "forceroll", "velk -L 2"})
                EXPECT_NE(help.find(command), std::string::npos) << command;
            // The example moves a checker the side has at the start, its own way.
            EXPECT_NE(help.find(colour == BLACK ? "12/5 moves your checker on 12 by 5, to 17"
                                                : "13/5 moves your checker on 13 by 5, to 8"),
                      std::string::npos)
                << help;
            EXPECT_TRUE(same_board(board, before));
            // The rows above the help are compared as raw bytes, which covers the colours as well
            // as the characters.
            for (int r = 0; r < SHOWN_FIRST_ROW; ++r)
                EXPECT_EQ(std::memcmp(screen().cells[r], screen_before.cells[r], sizeof screen().cells[r]), 0)
                    << "row " << r << " changed";
        }
    }
}

TEST_F(Command, WordsOfTheMovePrompt)
{
    // At this prompt a text that is none of the known words counts as a move, even "roll" or " q"
    // with its leading blank. Whether it is legal is not decided here, so such a text gets no
    // answer on the screen.
    const struct {
        const char* text;
        colour_code mover;
        const char* keys;
        move_prompt_result result;
        int row;              // where the answer shows, or -1
        const char* answer;   // the start of that row
    } cases[] = {
        {"q", BLACK, "y", move_prompt_result::quit, 20, "Do you really want to quit?"},
        {"QUIT", WHITE, "Y", move_prompt_result::quit, 20, "Do you really want to quit?"},
        {"quit", BLACK, "n", move_prompt_result::done, 20, "Well ok then!"},
        {"d", BLACK, "y", move_prompt_result::done, 18, "A double comes before the roll"},
        {"Double", WHITE, "", move_prompt_result::done, 18, "A double comes before the roll"},
        {"dbl", BLACK, "", move_prompt_result::done, 18, "A double comes before the roll"},
        {"help", BLACK, "", move_prompt_result::done, SHOWN_FIRST_ROW, "A move names"},
        {"?", WHITE, "", move_prompt_result::done, SHOWN_FIRST_ROW, "A move names"},
        {"hint", BLACK, "", move_prompt_result::done, SHOWN_FIRST_ROW, "1. "},
        {"HINT", WHITE, "", move_prompt_result::done, SHOWN_FIRST_ROW, "1. "},
        {"tutor", BLACK, "", move_prompt_result::done, SHOWN_FIRST_ROW, "Tutor on: "},
        {"12/5 12/4", BLACK, "", move_prompt_result::a_move, -1, ""},
        {"B/3", WHITE, "", move_prompt_result::a_move, -1, ""},
        {"roll", BLACK, "", move_prompt_result::a_move, -1, ""},
        {" q", BLACK, "", move_prompt_result::a_move, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " keys " + c.keys);
        fresh_console(c.keys);
        show_position(starting_board());
        const board_array before = board;
        const screen_model screen_before = screen();
        // A new turn for each case keeps the tutor off at the start, which the "Tutor on" answer
        // depends on.
        g = lent_turn{};
        g.state.on_roll = c.mover;
        const std::uint32_t dice_before = g.state.dice.state;
        EXPECT_EQ(g.move_prompt(c.text), c.result);
        EXPECT_EQ(g.state.dice.state, dice_before);
        EXPECT_TRUE(same_board(board, before));
        if (c.row < 0) {
            // Unlike command, which lowers the typed line in place, this prompt keeps the capitals
            // of "B/3".
            EXPECT_STREQ(g.typed_line, c.text) << "a move is left as typed";
            EXPECT_TRUE(same_screen_except(screen_before, -1));
        } else {
            // Searching backwards from position 0 can match only at the start of the row, so a
            // result of 0 means that the row begins with the answer.
            EXPECT_EQ(row_trimmed(c.row).rfind(c.answer, 0), 0u) << row_trimmed(c.row);
        }
    }
}

// The coach's words before the roll: hint gives the cube's advice, tutor
// turns the tutor on and off again; neither changes the game or its dice.
TEST_F(Command, HintAndTutorAtTheRollPrompt)
{
    const struct {
        const char* text;
        const char* answer;  // the start of row 21
        bool tutor;          // the tutor afterwards
    } cases[] = {
        {"hint", "Cube: No double.  win ", false},
        {"Tutor", "Tutor on: ", true},
        {"HINT", "Cube: No double.  win ", true},
        {"tutor", "Tutor off.", false},
    };
    // The order of the cases matters, because they share one turn: the tutor goes off, on, still
    // on through the hint, and off again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const board_array before = board;
        const std::uint32_t dice_before = g.state.dice.state;
        EXPECT_EQ(g.command(c.text), ask_again);
        EXPECT_EQ(row_trimmed(SHOWN_FIRST_ROW).rfind(c.answer, 0), 0u) << row_trimmed(SHOWN_FIRST_ROW);
        EXPECT_EQ(g.tutor_on, c.tutor);
        EXPECT_EQ(g.state.dice.state, dice_before);
        EXPECT_TRUE(same_board(board, before));
    }
}

TEST_F(Command, MoveHelpShowsTheNotationForEitherColour)
{
    for (colour_code colour : {BLACK, WHITE}) {
        SCOPED_TRACE(colour_name(colour));
        fresh_console();
        g.state.on_roll = colour;
        EXPECT_EQ(g.move_prompt("help"), move_prompt_result::done);
        const std::string help = shown_rows();
        // The first row is White's and the second Black's. Each example fits its side's direction:
        // for White 3 - 3 = 0 is off the board, for Black 22 + 3 = 25 is. Likewise 24/6/5 ends on
        // 13 and 1/6/5 on 12.
        const char* const expected[2][4] = {
            {"13/5 13/4 moves two checkers from 13 (to 8 and 9)", "24/6/5", "3/3 bears off", "b/3 enters"},
            {"12/5 12/4 moves two checkers from 12 (to 17 and 16)", "1/6/5", "22/3 bears off", "b/3 enters"},
        };
        for (const char* text : expected[colour == BLACK ? 1 : 0])
            EXPECT_NE(help.find(text), std::string::npos) << text << " in\n" << help;
        for (const char* command : {"hint", "tutor", "undo", "id", "q or quit", "help or ?"})
            EXPECT_NE(help.find(command), std::string::npos) << command;
    }
}

// The words of a double name the offer and do nothing else: the game
// offers it (offer_double, with the refusals, the question and the answer).
// No key is read, nothing is drawn, whatever the cube; the command table
// does not go on past the words to "debug".
TEST_F(Command, DoubleWordsNameTheOffer)
{
    const struct {
        const char* word;
        colour_code mover;
        cube_owner_code owner;
        int value;
    } cases[] = {
        {"d", BLACK, CUBE_CENTRED, 1},     {"double", BLACK, CUBE_CENTRED, 1}, {"DBL", WHITE, CUBE_CENTRED, 1},
        {"Double", WHITE, CUBE_WHITE, 4},  {"dbl", BLACK, CUBE_BLACK, 2},
        // Doubles the game refuses are named all the same.
        {"double", WHITE, CUBE_BLACK, 2},  {"d", BLACK, CUBE_CENTRED, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The key is bait: if the command asked a question it would be read, so the one key still
        // left below shows that nothing was asked.
        fresh_console("y");
        show_position(starting_board());
        const screen_model screen_before = screen();
        g = lent_turn{};
        g.state.on_roll = c.mover;
        g.state.cube_owner = c.owner;
        g.state.cube_value = c.value;
        const std::uint32_t dice_before = g.state.dice.state;
        EXPECT_EQ(g.command(c.word), command_result::double_offered);
        EXPECT_EQ(g.state.dice.state, dice_before);
        EXPECT_TRUE(same_screen_except(screen_before, -1));
        EXPECT_EQ(scripted_input_left(), 1u);
        EXPECT_EQ(g.debug_level, 0);
    }
}

// The words of a take-back name it at either prompt and do nothing else:
// the game walks its table back. "backgammon" or "b/3" is no take-back.
TEST_F(Command, TakeBackWordsNameTheTakeBack)
{
    for (const char* word : {"undo", "back", "UNDO", "Back"}) {
        SCOPED_TRACE(word);
        fresh_console();
        show_position(starting_board());
        const screen_model screen_before = screen();
        g = lent_turn{};
        EXPECT_EQ(g.command(word), command_result::take_back);
        // The same word goes to both prompts on one turn and one screen, so the checks below cover
        // the two calls together.
        EXPECT_EQ(g.move_prompt(word), move_prompt_result::take_back);
        EXPECT_TRUE(same_screen_except(screen_before, -1));
        // A new turn starts its stream from the same state each time, so equality means that
        // neither call drew a number.
        EXPECT_EQ(g.state.dice.state, lent_turn{}.state.dice.state);
    }
    // The first begins with "back" and the second with "b", so matching only the beginning of a
    // word would take them for a take-back.
    for (const char* text : {"backgammon", "b/3"}) {
        SCOPED_TRACE(text);
        fresh_console();
        g = lent_turn{};
        EXPECT_NE(g.command(text), command_result::take_back);
        EXPECT_EQ(g.move_prompt(text), move_prompt_result::a_move);
    }
}

TEST_F(Command, DebugCyclesThroughFourLevels)
{
    for (int expected : {1, 2, 3, 0, 1}) {
        // A row full of marks makes leftovers visible if the short answer does not clear what
        // follows it.
        put_text(18, 0, std::string(70, '#').c_str(), 7);
        EXPECT_EQ(g.command("debug"), ask_again);
        EXPECT_EQ(g.debug_level, expected);
        EXPECT_EQ(row_trimmed(18), "debug = " + std::to_string(expected)) << "the rest of the row is cleared";
        EXPECT_EQ(cell_attr(18, 0), 13);
    }
    // A level outside the cycle drops to 0 and does not count on to 8.
    g.debug_level = 7;  // as the command line may set it
    g.command("DEBUG");
    EXPECT_EQ(g.debug_level, 0);
}

TEST_F(Command, DebugDoesNotGoOnToLoad)
{
    fresh_console("1 2 0\n24 0 2\n\n");
    show_position(starting_board());
    EXPECT_EQ(g.command("debug"), ask_again);
    // The three lines hold 6, 7 and 1 characters with their newlines. All 14 remaining means that
    // the load did not start.
    EXPECT_EQ(scripted_input_left(), 14u);
}

TEST_F(Command, LoadReplacesThePosition)
{
    // The empty line ends the load. The five characters of "roll" and its newline come after it
    // and must not be swallowed.
    fresh_console("1 2 0\n24 0 2\n\nroll\n");
    show_position(starting_board());
    EXPECT_EQ(g.command("load"), command_result::loaded);
    EXPECT_TRUE(same_board(g.loaded, make_board({{1, 2, 0}, {24, 0, 2}})));
    EXPECT_STREQ(g.typed_line, "");
    // The rest of the input is left for the next prompt.
    EXPECT_EQ(scripted_input_left(), 5u);
    // The empty board picture was drawn again, then the checkers.
    EXPECT_EQ(cell_char(2, 3), GLYPH_WHITE);
    EXPECT_EQ(cell_char(14, 3), GLYPH_BLACK);
    // Column 23 is point 6, where the starting position had five White checkers.
    EXPECT_EQ(cell_char(2, 23), ' ') << "the checkers of the old position are gone";
    EXPECT_EQ(row_trimmed(18), "") << "the load prompt is gone";
}

TEST_F(Command, LoadByPositionIdDrawsTheCheckersAndTheirPips)
{
    // This position is its own mirror image, so its ID describes the same board whichever side it
    // is read for.
    board_array only_two{};
    only_two[1].white = 2;
    only_two[24].black = 2;
    fresh_console((position_id(only_two, BLACK) + "\n").c_str());
    show_position(starting_board());
    EXPECT_EQ(g.command("load"), command_result::loaded);
    EXPECT_EQ(g.loaded, only_two);
    EXPECT_EQ(cell_char(2, 3), GLYPH_WHITE) << "White's two on point 1, top left";
    EXPECT_EQ(cell_char(3, 3), GLYPH_WHITE);
    EXPECT_EQ(cell_char(14, 3), GLYPH_BLACK) << "Black's two on point 24, bottom left";
    EXPECT_EQ(cell_char(2, 23), ' ') << "the old position is gone";
    EXPECT_EQ(row_trimmed(18), "") << "the load prompt is gone";
    // White's two checkers are one pip from home on point 1, and Black's two are one pip from home
    // on point 24, as 25 - 24 = 1. Each side therefore counts 2.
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
    // The first input is one load that uses up everything. The second holds two loads: the first
    // is taken, and the second places White alone and is refused. Five checkers on each bar fill
    // two layers of two and begin the third, so they occupy all the columns beside the cube.
    for (const char* lines : {"0 0 5\n25 5 0\n1 1 0\n24 0 1\n\n", "0 0 5\n25 5 0\n\n1 2 0\n\n"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << lines << "value " << c.value << " flip " << c.flip);
            fresh_console(lines);
            g = lent_turn{};
            g.state.cube_owner = c.owner;
            g.state.cube_value = c.value;
            g.flip = c.flip;
            show_position(starting_board(), c.flip);
            draw_cube(c.owner, c.value, c.flip);
            EXPECT_EQ(g.command("load"), command_result::loaded);
            // The command leaves the board alone, so the test copies the result over. Without this
            // the refused load would put back the starting position, and the check for five on the
            // bar would fail.
            board = g.loaded;  // as the game takes it
            if (scripted_input_left() > 0) {
                EXPECT_EQ(g.command("load"), ask_again);  // the second load is refused: White alone
            }
            EXPECT_EQ(board[0].black, 5);
            char middle[8];
            // The value is padded to two characters, so 4 is compared as a blank and a 4, and 64
            // fills both columns.
            std::snprintf(middle, sizeof middle, "%2d", c.value);
            EXPECT_EQ(row_text(c.row).substr(28, 2), middle);
            EXPECT_EQ(cell_char(c.row - 1, 27), 218) << "the cube's top left corner";
        }
    }
}

TEST_F(Command, LoadTakesFewCheckersAndLinesThatPlaceNothing)
{
    // A line with two zero counts places nothing and takes nothing away: "7 0 0" leaves the two
    // White on point 7, and "99 0 0" passes although 99 is no point. Extra blanks around the
    // numbers are accepted as well.
    fresh_console("7 2 0\n0 0 1\n25 1 0\n7 0 0\n99 0 0\n 12   1  0 \n\n");
    EXPECT_EQ(g.command("LOAD"), command_result::loaded);
    EXPECT_TRUE(same_board(g.loaded, make_board({{7, 2, 0}, {0, 0, 1}, {25, 1, 0}, {12, 1, 0}})));
}

TEST_F(Command, LoadRefusesBadLines)
{
    // The ranges differ because 0 is Black's bar and 25 is White's. Totals count the lines already
    // taken: two White on point 3 and 14 more make 16, one over the limit.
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
        // No empty line ends the input, so the load asks again after the bad line and meets the
        // end there.
        EXPECT_THROW(g.command("load"), end_of_input);
        // The end of input ends the run in the middle of the load: the
        // position in play is as it was, the picture shows the good line
        // alone, and the answer to the bad one stays in front of the prompt.
        EXPECT_EQ(board, starting_board());
        EXPECT_EQ(cell_char(3, 11), GLYPH_WHITE) << "the second of White's two on point 3";
        EXPECT_EQ(cell_char(4, 11), ' ');
        EXPECT_EQ(cell_char(2, 23), ' ') << "the checkers of the position in play are gone from the picture";
        // The complaint is put in front of the prompt on the same row, so both stay visible while
        // the next line is typed.
        EXPECT_EQ(row_trimmed(18), std::string(c.message) + " point white black, or a Position ID:");
    }
}

TEST_F(Command, LoadGoesOnAfterABadLine)
{
    // A refused line leaves no trace: the 20 on point 1 do not count against the 15 that follow,
    // and the last line fails because it would be Black's sixteenth checker.
    fresh_console("1 20 0\n1 15 0\n24 0 15\n24 0 1\n\n");
    EXPECT_EQ(g.command("load"), command_result::loaded);
    EXPECT_TRUE(same_board(g.loaded, make_board({{1, 15, 0}, {24, 0, 15}})));
    EXPECT_EQ(row_trimmed(18), "") << "the position was taken; the answer to the last line went with the prompt";
    EXPECT_EQ(scripted_input_left(), 0u);
}

TEST_F(Command, LoadStopsAtTheEndOfInput)
{
    // The last line has no newline and reads like a command: it is a bad
    // position line, and the end of input that follows it ends the load.
    fresh_console("2 1 0\nforceroll 5 2");
    show_position(starting_board());
    // A known state is needed for the last check: forceroll draws from this stream, so running it
    // would move the state away from 5.
    g.state.dice = random_stream{5};
    EXPECT_THROW(g.command("load"), end_of_input);
    EXPECT_EQ(board, starting_board());
    EXPECT_EQ(g.state.dice.state, 5u) << "the end of the load ran forceroll";
}

// The characters of the board picture and the pip counts beside it.
std::string picture_text()
{
    // Covers characters only, so two pictures that differ just in colour compare as equal. Rows 0
    // and 1 bring in the pip counts.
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
    // One Black checker goes from point 1 to the bar and one White from 6 to 5, so both sides
    // still have 15.
    board_array in_play = starting_board();
    in_play[0].black = 1;
    in_play[1].black = 1;
    in_play[5].white = 1;
    in_play[6].white = 4;
    // Three on the bar and two on each of six points make 15 a side. Black enters on the point
    // equal to the die, 1 to 6, and White on 25 minus the die, 24 to 19. Both ranges are held by
    // the other side, so no roll lets anyone enter.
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
        // This differs from the position in play while point lines are being entered, since the
        // picture already shows the checkers placed so far.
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
        // The expected picture comes from drawing the position directly. It must be kept as text
        // before the next reset, because the load itself then runs on the same global screen.
        const std::string expected_picture = picture_text();
        fresh_console(c.lines.c_str());
        show_position(in_play);
        const screen_model before = screen();
        g = lent_turn{};
        if (c.ends)
            EXPECT_EQ(g.command("load"), loaded ? command_result::loaded : ask_again);
        else
            EXPECT_THROW(g.command("load"), end_of_input);
        // Only an accepted load is read from the turn. After a refusal, a cancel or the end of
        // input, it is the board in play that must be unchanged.
        EXPECT_EQ(loaded ? g.loaded : board, c.after);
        EXPECT_EQ(picture_text(), expected_picture);
        // A complaint about the finished position stays on the row, while one about a single line
        // disappears with the prompt once an empty line cancels the load.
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
        // The first number goes to the upper box and the second to the lower. Only the middle row
        // of a face is compared, which has a pip for 3 and 5 and none for 2 and 4.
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
        // Ten marks from column 66 cover the face columns of both boxes, 66 to 70 and 71 to 75.
        // Marks that survive show that no face was drawn, as with a missing number or a 9.
        for (int r : {5, 11})
            put_text(r, 66, "XXXXXXXXXX", 10);
        g = lent_turn{};
        g.state.dice = random_stream{1};
        EXPECT_EQ(g.command(c.text), ask_again);
        EXPECT_EQ(row_text(5, 66, 5), c.box1_middle);
        EXPECT_EQ(row_text(11, 71, 5), c.box0_middle);
        // The turn's own dice stay at 3 and 5, so the command changes what is shown and not the
        // roll in play.
        EXPECT_EQ(g.state.die1, 3);
        EXPECT_EQ(g.state.die2, 5);
        // Both boxes draw their orientation, with a number or without.
        EXPECT_EQ(g.state.dice.state, state_after_draws(1, 2));
    }
}

TEST_F(Command, DumpOfTheStartingPosition)
{
    put_text(21, 0, "something to clear away that is long enough to see it cleared", 3);
    EXPECT_EQ(g.command("dump"), ask_again);
    // Entries run from index 0 to 25, two digits each. White's counts come first, with 05 at index
    // 6, and Black's are on the row below, with 02 at index 1.
    EXPECT_EQ(row_trimmed(21), "00 00 00 00 00 00 05 00 03 00 00 00 00 05 00 00 00 00 00 00 00 00 00 00 02 00");
    EXPECT_EQ(row_trimmed(22), "00 02 00 00 00 00 00 00 00 00 00 00 05 00 00 00 00 03 00 05 00 00 00 00 00 00");
    EXPECT_EQ(row_trimmed(23), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(cell_attr(21, 0), 7);
    // The 26 entries and the blanks between them take 77 columns, so this cell lies beyond the
    // text.
    EXPECT_EQ(cell_attr(21, 79), 7);
}

}  // namespace
