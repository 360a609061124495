// The commands typed at the roll prompt, and the double offered there.
#include "ui/command.h"

#include <cstdio>
#include <cstring>

#include "engine/position_id.h"
#include "player/cube.h"
#include "player/net_player.h"
#include "screen/console.h"
#include "ui/ascii.h"
#include "ui/board_display.h"
#include "ui/dice.h"
#include "ui/help.h"
#include "ui/hint.h"
#include "ui/notation.h"
#include "ui/pace.h"
#include "ui/scan.h"
#include "ui/settings.h"

namespace {

constexpr int MAX_CHECKERS = 15;

command_result roll(turn_context&) { return command_result::go_on; }

command_result quit_dialogue(turn_context& c)
{
    put_char(PROMPT_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    con_printf("Do you really want to quit? ");
    if (ascii_upper(get_key()) == 'Y') {
        c.game_result = won_by(opponent(c.turn));
        return command_result::go_on;
    }
    put_char(PROMPT_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    con_printf("Well ok then!");
    c.pre_command[0] = '\0';
    return command_result::ask_again;
}

// The human's answer to a double: true for the first Y key, false for the
// first N typed once the question is up.
bool human_accepts()
{
    drop_keys_typed_ahead();
    for (;;) {
        const char key = ascii_upper(get_key());
        if (key == 'Y' || key == 'N')
            return key == 'Y';
    }
}

command_result cycle_debug(turn_context&)
{
    set_debug_level((debug_level + 1) % 4);
    char text[COMMAND_SIZE];
    std::snprintf(text, sizeof text, "debug = %d%c", debug_level, CLEAR_TO_END);
    put_text(WHITE_MESSAGE_ROW, 0, text, ATTR_NOTICE);
    return command_result::ask_again;
}

int colour_total(colour_code colour)
{
    int total = 0;
    for (const auto& p : board)
        total += count_of(p, colour);
    return total;
}

// Why a "load" line can not be placed, or null when it can.
const char* load_line_fault(const char* line, int& point, int& white, int& black)
{
    int values[3] = {0, 0, 0};
    const char* rest = nullptr;
    if (scan_integers(line, values, 3, &rest) != 3 || !only_blanks(rest))
        return "Type a point, a White count and a Black count.";
    point = values[0];
    white = values[1];
    black = values[2];
    if (white < 0 || black < 0)
        return "Counts must be 0 or more.";
    if ((white > 0 && (point < 1 || point > 25)) || (black > 0 && (point < 0 || point > 24)))
        return "White goes on 1 to 25, Black on 0 to 24.";
    if (white > MAX_CHECKERS - colour_total(WHITE) || black > MAX_CHECKERS - colour_total(BLACK))
        return "No side may have more than 15 checkers.";
    return nullptr;
}

// Puts `white` and `black` more checkers on the point, White's first.
void place_counts(int point, int white, int black, bool flip)
{
    for (int k = 0; k < white; ++k)
        move_checker(-1, point, WHITE, flip);
    for (int k = 0; k < black; ++k)
        move_checker(-1, point, BLACK, flip);
}

void place_all(const board_array& b, bool flip)
{
    for (int point = 0; point < BOARD_POINTS; ++point)
        place_counts(point, b[static_cast<std::size_t>(point)].white, b[static_cast<std::size_t>(point)].black, flip);
}

// A Position ID typed as the first line of "load": the whole position, the
// side to move being the side on roll. An ID that is no position puts the
// old position back; the answer, then, is returned for the load to show.
const char* load_position_id(const turn_context& c, const board_array& before)
{
    board_array loaded{};
    const position_id_fault fault = read_position_id(c.pre_command, c.turn, loaded);
    if (fault == position_id_fault::none) {
        place_all(loaded, c.flip_display);
        return nullptr;
    }
    place_all(before, c.flip_display);
    return fault == position_id_fault::too_many_checkers    ? "That ID has more than 15 checkers of a side."
           : fault == position_id_fault::point_held_by_both ? "That ID has a point held by both sides."
                                                            : "That is not a Position ID.";
}

// Replaces the position with the one typed in, a line of point, White count
// and Black count at a time, up to an empty line, or with a Position ID
// typed as the first line. A line that does not fit places nothing and is
// answered before the prompt comes again.
command_result load_position(turn_context& c)
{
    const board_array before = board;
    clear_board();
    draw_board(c.flip_display);
    const char* fault = nullptr;
    for (bool first = true;; first = false) {
        int column = 0;
        if (fault != nullptr) {
            put_char(WHITE_MESSAGE_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
            put_text(WHITE_MESSAGE_ROW, 0, fault, ATTR_NOTICE);
            column = static_cast<int>(std::strlen(fault) + 1);
        }
        char prompt[COMMAND_SIZE];
        std::snprintf(prompt, sizeof prompt, "%cpoint white black: ", CLEAR_TO_END);
        put_text(WHITE_MESSAGE_ROW, column, prompt, ATTR_NOTICE);
        read_command(c.pre_command);
        if (c.pre_command[0] == '\0')
            break;
        if (first && is_position_id_text(c.pre_command)) {
            fault = load_position_id(c, before);
            break;
        }
        int point = 0;
        int white = 0;
        int black = 0;
        fault = load_line_fault(c.pre_command, point, white, black);
        if (fault != nullptr)
            continue;
        place_counts(point, white, black, c.flip_display);
    }
    // The load prompt no longer applies; the answer to a refused last line
    // stays. The new board picture has no cube on it yet.
    put_char(WHITE_MESSAGE_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    if (fault != nullptr)
        put_text(WHITE_MESSAGE_ROW, 0, fault, ATTR_NOTICE);
    draw_cube(c.cube_owner, c.cube_value, c.flip_display);
    c.pre_command[0] = '\0';
    return command_result::ask_again;
}

// Shows two chosen faces, read from the text after the word and one more
// character; a number the text does not give draws nothing.
command_result force_roll(turn_context& c)
{
    constexpr std::size_t NUMBERS_FROM = 10;
    int values[2] = {0, 0};
    if (std::strlen(c.pre_command) > NUMBERS_FROM)
        scan_integers(c.pre_command + NUMBERS_FROM, values, 2);
    draw_die(1, values[0]);
    draw_die(0, values[1]);
    return command_result::ask_again;
}

// Shows the Position ID and the Match ID of the position for the side to
// move (with the dice of the turn, or none before the roll) on the row under
// the board.
void show_position_ids(const turn_context& c, bool with_dice)
{
    match_key key;
    key.cube_value = c.cube_value;
    key.cube_owner = c.cube_owner;
    key.on_roll = key.to_act = c.turn;
    key.die1 = with_dice ? c.die1 : 0;
    key.die2 = with_dice ? c.die2 : 0;
    key.white_score = c.white_points;
    key.black_score = c.black_points;
    char line[SCREEN_COLS];
    std::snprintf(line, sizeof line, "Position ID: %s  Match ID: %s", position_id(board, c.turn).c_str(),
                  match_id(key).c_str());
    put_char(ID_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(ID_ROW, 0, line, ATTR_TEXT);
}

command_result show_ids(turn_context& c)
{
    show_position_ids(c, false);
    return command_result::ask_again;
}

command_result dump(turn_context&)
{
    dump_counters(board);
    return command_result::ask_again;
}

command_result roll_prompt_help(turn_context& c)
{
    show_help(prompt_kind::roll, c.turn);
    return command_result::ask_again;
}

enum class match { whole, prefix };

struct command_entry {
    const char* word;
    match how;
    command_result (*handler)(turn_context&);
};

// The words in the order they are compared; the first that matches acts.
const command_entry commands[] = {
    {"roll", match::whole, roll},
    {"", match::whole, roll},
    {"q", match::whole, quit_dialogue},
    {"quit", match::whole, quit_dialogue},
    {"double", match::whole, offer_double},
    {"dbl", match::whole, offer_double},
    {"d", match::whole, offer_double},
    {"debug", match::whole, cycle_debug},
    {"load", match::whole, load_position},
    {"forceroll", match::prefix, force_roll},
    {"dump", match::whole, dump},
    {"id", match::whole, show_ids},
    {"help", match::whole, roll_prompt_help},
    {"?", match::whole, roll_prompt_help},
};

bool matches(const command_entry& entry, const char* text)
{
    if (entry.how == match::prefix)
        return std::strncmp(text, entry.word, std::strlen(entry.word)) == 0;
    return std::strcmp(text, entry.word) == 0;
}

command_result double_after_roll(turn_context&)
{
    put_char(WHITE_MESSAGE_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(WHITE_MESSAGE_ROW, 0, "A double comes before the roll, at Return to roll.", ATTR_TEXT);
    return command_result::ask_again;
}

command_result move_prompt_help(turn_context& c)
{
    show_help(prompt_kind::move, c.turn);
    return command_result::ask_again;
}

command_result move_prompt_hint(turn_context& c)
{
    show_hint(board, c.turn, c.die1, c.die2, c.opening_move);
    return command_result::ask_again;
}

command_result move_prompt_ids(turn_context& c)
{
    show_position_ids(c, true);
    return command_result::ask_again;
}

// The words of the move prompt besides a move, compared as a whole.
const command_entry move_prompt_commands[] = {
    {"q", match::whole, quit_dialogue},
    {"quit", match::whole, quit_dialogue},
    {"double", match::whole, double_after_roll},
    {"dbl", match::whole, double_after_roll},
    {"d", match::whole, double_after_roll},
    {"help", match::whole, move_prompt_help},
    {"?", match::whole, move_prompt_help},
    {"hint", match::whole, move_prompt_hint},
    {"id", match::whole, move_prompt_ids},
};

}  // namespace

command_result offer_double(turn_context& c)
{
    const int row = message_row(c.turn);
    const colour_code answering = opponent(c.turn);
    if (cube_at_limit(c.cube_value)) {
        put_text(row, 0, "The doubling cube only goes up to 64.", ATTR_TEXT);
        return command_result::ask_again;
    }
    if (!controls_cube(c.turn, c.cube_owner)) {
        put_text(row, 0, "You do not have control of the doubling cube.", ATTR_TEXT);
        return command_result::ask_again;
    }
    put_char(row, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(row, 0, c.turn == BLACK ? "Black doubles. Do you accept? " : "White doubles. Do you accept? ", ATTR_TEXT);
    const bool computer_answers = c.turn == BLACK ? c.white_is_computer : c.black_is_computer;
    const bool accepted = computer_answers ? computer_takes_double(board, answering) : human_accepts();
    if (accepted) {
        con_printf(" Yes.");
        c.cube_value *= 2;
        c.cube_owner = cube_owned_by(answering);
        draw_cube(c.cube_owner, c.cube_value, c.flip_display);
        c.pre_command[0] = '\0';
    } else {
        con_printf(" No.");
        c.game_result = won_by(c.turn);
    }
    pace(pace_moment::double_answer);
    return command_result::go_on;
}

move_prompt_result do_move_prompt_command(turn_context& c)
{
    c.game_result = GAME_GOES_ON;
    command_buffer word;
    std::snprintf(word, sizeof word, "%s", c.pre_command);
    ascii_lower_in_place(word);
    for (const command_entry& entry : move_prompt_commands) {
        if (matches(entry, word)) {
            entry.handler(c);
            return c.game_result == GAME_GOES_ON ? move_prompt_result::done : move_prompt_result::game_ended;
        }
    }
    return move_prompt_result::a_move;
}

command_result do_command(turn_context& c)
{
    c.game_result = GAME_GOES_ON;
    ascii_lower_in_place(c.pre_command);
    for (const command_entry& entry : commands)
        if (matches(entry, c.pre_command))
            return entry.handler(c);
    move_step steps[MAX_MOVE_STEPS];
    const bool a_move = read_move_steps(c.turn, c.pre_command, steps) > 0;
    put_char(WHITE_MESSAGE_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(WHITE_MESSAGE_ROW, 0,
             a_move ? "Roll first: press Enter, then type your move." : "I didn't understand that! Type ? for help.",
             ATTR_TEXT);
    return command_result::not_understood;
}
