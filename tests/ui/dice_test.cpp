/*
 * Checks how the dice are drawn, rolled, announced and typed in by reading back the console's text
 * and colour cells. Each case starts from a fresh console and a random stream with a known state,
 * calls the dice code, then compares the screen and often the stream's state with values worked
 * out separately. Counting draws matters as much as the picture, because one draw too many or too
 * few would shift each later roll of the same seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../test_support.h"
#include "engine/dice_roll.h"
#include "engine/random.h"
#include "ui/dice.h"
#include "ui_support.h"

namespace {

// A state whose next draw is even (orientation 0) or odd (orientation 1).
std::uint32_t state_for_orientation(int orientation)
{
    // next_draw gives the draw that would follow s without changing s, so the loop tries 1, 2, 3
    // and so on until the parity fits.
    std::uint32_t s = 1;
    while (next_draw(s) % 2 != orientation)
        ++s;
    return s;
}

// SetUp runs once per test, not once per loop pass, so tests that loop over cases call
// fresh_console again themselves to keep one case's cells out of the next.
class Dice : public ::testing::Test {
protected:
    void SetUp() override { fresh_console(); }
};

TEST_F(Dice, FacesInBothOrientationsAndBothBoxes)
{
    struct face_case {
        int value;
        int orientation;
        const char* rows[3];
    };
    // Only 2, 3 and 6 tell the orientations apart: 2 and 3 are mirrored, while 6 turns from two
    // columns into two rows. The faces 1, 4 and 5 look the same either way.
    const face_case faces[] = {
        {1, 0, {"     ", "  O  ", "     "}}, {1, 1, {"     ", "  O  ", "     "}},
        {2, 0, {"O    ", "     ", "    O"}}, {2, 1, {"    O", "     ", "O    "}},
        {3, 0, {"O    ", "  O  ", "    O"}}, {3, 1, {"    O", "  O  ", "O    "}},
        {4, 0, {"O   O", "     ", "O   O"}}, {4, 1, {"O   O", "     ", "O   O"}},
        {5, 0, {"O   O", "  O  ", "O   O"}}, {5, 1, {"O   O", "  O  ", "O   O"}},
        {6, 0, {"O   O", "O   O", "O   O"}}, {6, 1, {"O O O", "     ", "O O O"}},
    };
    for (const auto& f : faces) {
        // Box 1 is the upper one, at row 4 and column 66. Any other number tried here, 0 or 7,
        // must land in the lower one at row 10 and column 71.
        for (int box : {int{1}, int{0}, int{7}}) {
            SCOPED_TRACE("value " + std::to_string(f.value) + " orientation " + std::to_string(f.orientation) +
                         " box " + std::to_string(box));
            fresh_console();
            // Something to overwrite: the face replaces all five cells of each row.
            for (int r : {4, 5, 6, 10, 11, 12})
                put_text(r, 60, "XXXXXXXXXXXXXXXXXXX", 3);
            random_stream dice{state_for_orientation(f.orientation)};
            draw_die(dice, box, f.value);
            const int top = box == 1 ? 4 : 10;
            const int col = box == 1 ? 66 : 71;
            for (int r = 0; r < 3; ++r) {
                EXPECT_EQ(row_text(top + r, col, 5), f.rows[r]);
                for (int c = col; c < col + 5; ++c)
                    EXPECT_EQ(cell_attr(top + r, c), 10);
            }
            // The other box is untouched.
            const int other_top = box == 1 ? 10 : 4;
            EXPECT_EQ(row_text(other_top, box == 1 ? 71 : 66, 5), "XXXXX");
        }
    }
}

// Seeded with 1 the generator's first three draws are 4209, 9631 and 2528:
// odd, odd, even, so the first two faces take their second orientation and
// the third its first.
TEST_F(Dice, OrientationsFollowTheDrawsOfTheSeed)
{
    random_stream dice = seeded_stream(1);
    draw_die(dice, 1, 2);
    draw_die(dice, 0, 3);
    // An odd draw puts the top spot on the right and the bottom one on the left, so the two rows
    // join as "    OO    ". The first orientation would give "O        O".
    EXPECT_EQ(row_text(4, 66, 5) + row_text(6, 66, 5), "    OO    ");
    EXPECT_EQ(row_text(10, 71, 5) + row_text(12, 71, 5), "    OO    ");
    draw_die(dice, 1, 6);
    // The middle row settles it for a six: "O   O" in the first orientation, blank in the second.
    EXPECT_EQ(row_text(5, 66, 5), "O   O");
}

TEST_F(Dice, EveryDrawConsumesOneRandomNumberEvenWhenNothingIsDrawn)
{
    for (int value : {int{0}, int{7}, int{-3}, int{1}, int{6}}) {
        SCOPED_TRACE(value);
        fresh_console();
        random_stream dice{12345};
        draw_die(dice, 1, value);
        EXPECT_EQ(dice.state, state_after_draws(12345, 1));
        if (value < 1 || value > 6) {
            for (int r = 4; r <= 6; ++r)
                EXPECT_EQ(row_text(r, 66, 5), "     ");
        }
    }
}

// The faces in the two boxes.
std::string boxes_text()
{
    std::string text;
    for (int r : {4, 5, 6})
        text += row_text(r, 66, 5);
    for (int r : {10, 11, 12})
        text += row_text(r, 71, 5);
    return text;
}

TEST_F(Dice, RolledTurnDrawsOnePlusFourPerPass)
{
    for (std::uint32_t seed : {1u, 2u, 777u, 65535u, 40000u}) {
        SCOPED_TRACE(seed);
        fresh_console();
        random_stream dice = seeded_stream(static_cast<std::uint16_t>(seed));
        const std::uint32_t before = dice.state;
        // The first draw sets the number of passes, from 1 to 30. With seed 1 it is 4209, and 4209
        // % 30 + 1 gives 10 passes, so the last pass starts after 1 + 4 * 9 = 37 draws and the
        // roll ends after 41.
        const int passes = next_draw(before) % 30 + 1;
        // The last pass's first and third draws are the dice.
        const std::uint32_t last_pass = state_after_draws(before, 1 + 4 * (passes - 1));
        const int want1 = next_draw(last_pass) % 6 + 1;
        const int want2 = next_draw(state_after_draws(last_pass, 2)) % 6 + 1;

        const rolled_dice roll = roll_turn_dice(dice);
        pacer unwatched;
        show_roll(roll, unwatched);
        // show_roll is not given the stream, so all the draws must already have been made by
        // roll_turn_dice.
        EXPECT_EQ(dice.state, state_after_draws(before, 1 + 4 * passes));
        EXPECT_EQ(roll.passes, passes);
        EXPECT_EQ(roll.die1(), want1);
        EXPECT_EQ(roll.die2(), want2);
        // The last pass stays in the boxes.
        const std::string shown = boxes_text();
        // Drawing just the last pass's two faces on a clean screen gives the reference; a spot
        // left over from an earlier pass would make the strings differ.
        fresh_console();
        show_face(1, roll.upper[static_cast<std::size_t>(passes - 1)]);
        show_face(0, roll.lower[static_cast<std::size_t>(passes - 1)]);
        EXPECT_EQ(shown, boxes_text());
    }
}

TEST_F(Dice, SameSeedRollsTheSameDiceAndFaces)
{
    auto run = [](std::string& faces) {
        fresh_console();
        random_stream stream = seeded_stream(4242);
        std::string dice;
        pacer unwatched;
        // The five turns share one stream, so a difference in one turn's draws would carry into
        // the turns after it.
        for (int k = 0; k < 5; ++k) {
            const rolled_dice roll = roll_turn_dice(stream);
            show_roll(roll, unwatched);
            dice += std::to_string(roll.die1()) + std::to_string(roll.die2());
            faces += boxes_text();
        }
        return dice;
    };
    std::string faces1;
    std::string faces2;
    EXPECT_EQ(run(faces1), run(faces2));
    EXPECT_EQ(faces1, faces2);
}

TEST_F(Dice, AnnouncementOnTheMoversRow)
{
    const struct {
        colour_code mover;
        int die1;
        int die2;
        const char* text;
        int row;
        int column;
    } cases[] = {
        {BLACK, 3, 5, "Black rolls a 3 and a 5", 19, 23},
        {WHITE, 4, 4, "White rolls double 4's", 18, 22},
        {WHITE, 6, 2, "White rolls a 6 and a 2", 18, 23},
        {BLACK, 1, 1, "Black rolls double 1's", 19, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fresh_console();
        // The old text is longer than any announcement here, so its tail would show if the row
        // were not cleared to the end.
        for (int r : {18, 19})
            put_text(r, 0, "old text that is longer than the announcement", 7);
        // The returned column equals the length of the text: 23 for "Black rolls a 3 and a 5", 22
        // for a double.
        EXPECT_EQ(announce_roll(c.mover, c.die1, c.die2), c.column);
        EXPECT_EQ(row_trimmed(c.row), c.text);
        for (int col = 0; col < SCREEN_COLS; ++col)
            EXPECT_EQ(cell_attr(c.row, col), 7);
    }
}

// Typed dice are read until a good line comes, then shown without
// animation: only the two face orientations are drawn. The prompt is on
// row 18 even when Black moves.
TEST_F(Dice, TypedDiceAreReadUntilGoodThenShown)
{
    // The third case is refused line by line for range, letters, a missing number, an empty line,
    // trailing text and a number too big, until " 2  5 " passes despite its extra spaces. The
    // longer prompt is the one left after a refusal.
    const struct {
        const char* typed;
        int die1;
        int die2;
        const char* prompt_row;
        const char* middle_rows;  // of box 1 and box 2, when checked
    } cases[] = {
        {"6 2\n", 6, 2, "die 1 and 2:", "O   O     "},  // a two has an empty middle row
        {"3 4", 3, 4, "die 1 and 2:", nullptr},      // the last line needs no newline
        {"9 9\n0 3\n-1 4\na b\n5\n\n3 5 x\n99999999999 2\n 2  5 \n", 2, 5,
         "Type two dice from 1 to 6. die 1 and 2:", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fresh_console(c.typed);
        random_stream dice{99};
        int die1 = 0;
        int die2 = 0;
        read_typed_dice(die1, die2);
        draw_die(dice, 1, die1);
        draw_die(dice, 0, die2);
        announce_roll(BLACK, die1, die2);
        EXPECT_EQ(die1, c.die1);
        EXPECT_EQ(die2, c.die2);
        EXPECT_EQ(scripted_input_left(), 0u);
        EXPECT_EQ(dice.state, state_after_draws(99, 2));
        EXPECT_EQ(row_trimmed(18), c.prompt_row);
        EXPECT_EQ(row_trimmed(19), "Black rolls a " + std::to_string(c.die1) + " and a " + std::to_string(c.die2));
        if (c.middle_rows != nullptr) {
            EXPECT_EQ(row_text(5, 66, 5) + row_text(11, 71, 5), c.middle_rows);
        }
    }
}

TEST_F(Dice, EndOfInputAtTheDicePromptStopsAsking)
{
    // Input runs out at once, after a refused pair, and after half a pair; each must throw rather
    // than ask forever.
    for (const char* input : {"", "7 7\n", "4"}) {
        SCOPED_TRACE(input);
        fresh_console(input);
        int die1 = 0;
        int die2 = 0;
        EXPECT_THROW(read_typed_dice(die1, die2), end_of_input);
        EXPECT_EQ(scripted_input_left(), 0u);
    }
}

}  // namespace
