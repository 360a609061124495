// The dice: their faces, the roll, typed dice and the announcement.
#include "ui/dice.h"

#include <cstdio>
#include <cstring>

#include "engine/step_rules.h"
#include "screen/console.h"
#include "ui/board_display.h"
#include "ui/command_buffer.h"
#include "ui/pace.h"
#include "ui/scan.h"

namespace {

// Three rows of five characters per face, in two orientations (the same
// for the symmetric faces 1, 4 and 5).
const char* const faces[6][2][3] = {
    {{"     ", "  O  ", "     "}, {"     ", "  O  ", "     "}},
    {{"O    ", "     ", "    O"}, {"    O", "     ", "O    "}},
    {{"O    ", "  O  ", "    O"}, {"    O", "  O  ", "O    "}},
    {{"O   O", "     ", "O   O"}, {"O   O", "     ", "O   O"}},
    {{"O   O", "  O  ", "O   O"}, {"O   O", "  O  ", "O   O"}},
    {{"O   O", "O   O", "O   O"}, {"O O O", "     ", "O O O"}},
};

}  // namespace

// die1 and die2 keep their old values until a whole line passes; a bad line puts the complaint in
// front of the next prompt.
void read_typed_dice(int& die1, int& die2)
{
    const char* complaint = nullptr;
    for (;;) {
        put_char(WHITE_MESSAGE_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
        if (complaint != nullptr)
            con_printf("%s ", complaint);
        con_printf("die 1 and 2: ");
        command_buffer line = "";
        read_command(line);
        int values[2] = {0, 0};
        const char* rest = nullptr;
        // "3 5" passes; "3" gives too few numbers, "3 5 2" leaves text in rest, and "0 7" fails
        // valid_die.
        if (scan_integers(line, values, 2, &rest) == 2 && only_blanks(rest) && step_rules::valid_die(values[0]) &&
            step_rules::valid_die(values[1])) {
            die1 = values[0];
            die2 = values[1];
            return;
        }
        complaint = "Type two dice from 1 to 6.";
    }
}

void show_face(int box, die_face face)
{
    // The value must be checked before it indexes the table as value - 1. A 0, which forceroll
    // passes for a number not typed, leaves the box as it was.
    if (!step_rules::valid_die(face.value) || !screen_drawn())
        return;
    const int row = (box == 1 ? UPPER_BOX_ROW : LOWER_BOX_ROW) + FACE_ROW_OFFSET;
    const int col = (box == 1 ? UPPER_BOX_COL : LOWER_BOX_COL) + FACE_COL_OFFSET;
    for (int r = 0; r < 3; ++r)
        put_text(row + r, col, faces[face.value - 1][face.orientation][r], ATTR_GREEN);
}

// face_of runs before show_face looks for a screen, so its use of the random stream does not
// depend on whether anything is drawn.
void draw_die(random_stream& dice, int box, int value) { show_face(box, face_of(dice, value)); }

// Both boxes change before each hold, so the two dice tumble together, and the faces of the last
// pass stay on the board. passes must not exceed the faces stored for either box.
void show_roll(const rolled_dice& roll, pacer& pace)
{
    for (int k = 0; k < roll.passes; ++k) {
        show_face(1, roll.upper[static_cast<std::size_t>(k)]);
        show_face(0, roll.lower[static_cast<std::size_t>(k)]);
        pace.hold(pace_moment::die_face);
    }
}

void show_opening_die(int box, const opening_die& die, pacer& pace)
{
    for (const die_face& face : die.faces) {
        show_face(box, face);
        pace.hold(pace_moment::die_face);
    }
}

// Returns the column just after the announcement, where further text on the row can start.
int announce_roll(colour_code colour, int die1, int die2)
{
    if (!screen_drawn())
        return 0;  // the announcement and its column only serve the screen

    const char* name = colour_name(colour);
    char text[80];
    if (die1 == die2)
        std::snprintf(text, sizeof text, "%s rolls double %d's%c", name, die1, CLEAR_TO_END);
    else
        std::snprintf(text, sizeof text, "%s rolls a %d and a %d%c", name, die1, die2, CLEAR_TO_END);
    put_text(message_row(colour), 0, text, ATTR_TEXT);
    // The closing clear code counts in strlen but fills no column, hence the 1 taken off: a
    // five-letter name with "rolls a 3 and a 5" has length 24 and returns 23.
    return static_cast<int>(std::strlen(text) - 1);
}
