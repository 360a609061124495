// The commands typed at the roll prompt and the words of the move prompt.
#include "ui/command.h"

#include <cstdio>
#include <cstring>

#include "engine/position_id.h"
#include "player/cube.h"
#include "player/search.h"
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
    if (ascii_upper(get_key()) == 'Y')
        return command_result::quit;
    put_char(PROMPT_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    con_printf("Well ok then!");
    c.typed_line[0] = '\0';
    return command_result::ask_again;
}

command_result offer(turn_context&) { return command_result::double_offered; }

command_result take_back_asked(turn_context&) { return command_result::take_back; }

command_result cycle_debug(turn_context& c)
{
    c.debug_level = (c.debug_level + 1) % 4;
    char text[COMMAND_SIZE];
    std::snprintf(text, sizeof text, "debug = %d%c", c.debug_level, CLEAR_TO_END);
    put_text(WHITE_MESSAGE_ROW, 0, text, ATTR_NOTICE);
    return command_result::ask_again;
}

int colour_total(const board_array& b, colour_code colour)
{
    int total = 0;
    for (const auto& p : b)
        total += count_of(p, colour);
    return total;
}

// The prompt of "load" (it begins as it always has), and the answers to
// its lines. Each answer is written in front of the next prompt on the
// row, and keeps to 42 columns so that both fit.
constexpr const char* LOAD_PROMPT = "point white black, or a Position ID: ";
constexpr const char* NOT_A_POINT_LINE = "Type a point, a White and a Black count.";
constexpr const char* ID_LENGTH = "A Position ID has 14 characters.";
constexpr const char* NOT_AN_ID = "That is not a Position ID.";
constexpr const char* ID_AFTER_LINES = "An ID can not follow point lines.";

// A word this long is no point line: it is taken for a mistyped ID.
constexpr std::size_t ID_LIKE_LENGTH = 10;

// Why a "load" line can not be added to the position typed so far, or null
// when it can.
const char* load_line_fault(const char* line, const board_array& built, int& point, int& white, int& black)
{
    int values[3] = {0, 0, 0};
    const char* rest = nullptr;
    if (scan_integers(line, values, 3, &rest) != 3 || !only_blanks(rest))
        return NOT_A_POINT_LINE;
    point = values[0];
    white = values[1];
    black = values[2];
    if (white < 0 || black < 0)
        return "Counts must be 0 or more.";
    if ((white > 0 && (point < 1 || point > 25)) || (black > 0 && (point < 0 || point > 24)))
        return "White goes on 1 to 25, Black on 0 to 24.";
    if (white > MAX_CHECKERS - colour_total(built, WHITE) || black > MAX_CHECKERS - colour_total(built, BLACK))
        return "No side may have more than 15 checkers.";
    if (white + black > 0) {
        const point_counts& there = built[static_cast<std::size_t>(point)];
        if ((white > 0 || there.white > 0) && (black > 0 || there.black > 0))
            return "No point may hold both sides.";
    }
    return nullptr;
}

// Why play can not go on from a whole position, or null when it can: a side
// with no checker left has already won, and where neither side can move
// with any roll the turns would pass for ever.
const char* play_fault(const board_array& b)
{
    if (colour_total(b, WHITE) == 0)
        return "White has no checkers on the board.";
    if (colour_total(b, BLACK) == 0)
        return "Black has no checkers on the board.";
    for (const colour_code colour : {WHITE, BLACK})
        for (int die1 = 1; die1 <= 6; ++die1)
            for (int die2 = die1; die2 <= 6; ++die2)
                if (count_dice(b, colour, die1, die2) > 0)
                    return nullptr;
    return "Neither side can move with any roll.";
}

const char* id_fault_text(position_id_fault fault)
{
    return fault == position_id_fault::too_many_checkers    ? "That ID has over 15 checkers of a side."
           : fault == position_id_fault::point_held_by_both ? "That ID has a point held by both sides."
                                                            : NOT_AN_ID;
}

// The line without the blanks around it and without the '=' padding that
// pasted Base64 may carry.
void id_word(const char* line, command_buffer& word)
{
    const char* from = line;
    while (*from == ' ' || *from == '\t')
        ++from;
    std::size_t length = std::strlen(from);
    while (length > 0 && std::strchr(" \t\r\n=", from[length - 1]) != nullptr)
        --length;
    std::snprintf(word, sizeof word, "%.*s", static_cast<int>(length), from);
}

// A load under way: the position its point lines have built, what the board
// picture shows (the game's position until a point line is taken), and Black's
// row as it was, which a long line typed after an answer wraps into.
struct load_state {
    board_array built{};
    board_array shown{};
    bool lines_taken = false;
    cell row_below[SCREEN_COLS];
};

void show_on_picture(load_state& s, const board_array& b, const turn_context& c)
{
    if (s.shown == b)
        return;
    show_checkers(s.shown, b, c.flip_display, c.debug_level);
    s.shown = b;
}

// The wrapped tail of a line goes once the line is read.
void put_back_row_below(const load_state& s)
{
    if (!screen_drawn())
        return;
    const cell* now = screen().cells[BLACK_MESSAGE_ROW];
    for (int col = 0; col < SCREEN_COLS; ++col) {
        const cell was = s.row_below[col];
        // A cell of code 24 cannot be put back: put_char reads 24 as clear to the end.
        if ((now[col].ch != was.ch || now[col].attr != was.attr) && was.ch != CLEAR_TO_END)
            put_char(BLACK_MESSAGE_ROW, col, was.ch, was.attr);
    }
}

// A Position ID, taken while no point line has been: the whole position,
// the side to move being the side on roll. Null once it is in play,
// otherwise why not.
const char* take_position_id(load_state& s, const char* word, const turn_context& c)
{
    if (s.lines_taken)
        return ID_AFTER_LINES;
    board_array loaded{};
    const position_id_fault fault = read_position_id(word, c.turn(), loaded);
    if (fault != position_id_fault::none)
        return id_fault_text(fault);
    if (const char* why = play_fault(loaded))
        return why;
    show_on_picture(s, loaded, c);
    s.built = loaded;
    return nullptr;
}

// A point line adds its checkers to the position built, which the picture
// then shows. Null when it was taken, otherwise why not.
const char* take_point_line(load_state& s, const char* line, const turn_context& c)
{
    int point = 0;
    int white = 0;
    int black = 0;
    if (const char* fault = load_line_fault(line, s.built, point, white, black))
        return fault;
    s.lines_taken = true;
    if (white + black > 0) {
        s.built[static_cast<std::size_t>(point)].white += white;
        s.built[static_cast<std::size_t>(point)].black += black;
    }
    show_on_picture(s, s.built, c);
    return nullptr;
}

enum class load_end { cancelled, loaded, refused };

// A position loaded is shown on a board drawn anew, as at the start of a
// game: the screen cleared (the dice and the messages of the turns before
// no longer apply), the checkers, the cube.
void draw_anew(const turn_context& c, const board_array& loaded)
{
    show_board_anew(loaded, c.game.state().cube_owner, c.game.state().cube_value, c.flip_display, c.debug_level,
                    c.notes);
}

// Reads lines up to an ID that is taken or an empty line. A line that is
// neither a point line nor an ID that can be played gets its answer
// (returned in `fault`) and the prompt again.
load_end read_load_lines(load_state& s, turn_context& c, const char*& fault)
{
    for (;;) {
        int column = 0;
        if (fault != nullptr) {
            put_char(WHITE_MESSAGE_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
            put_text(WHITE_MESSAGE_ROW, 0, fault, ATTR_NOTICE);
            column = static_cast<int>(std::strlen(fault) + 1);
        }
        char prompt[COMMAND_SIZE];
        std::snprintf(prompt, sizeof prompt, "%c%s", CLEAR_TO_END, LOAD_PROMPT);
        put_text(WHITE_MESSAGE_ROW, column, prompt, ATTR_NOTICE);
        read_command(c.typed_line);
        put_back_row_below(s);
        if (only_blanks(c.typed_line)) {
            if (!s.lines_taken)
                return load_end::cancelled;
            // The lines kept to 15 checkers a side and no point held by
            // both, as an ID must; play must go on from it too.
            fault = play_fault(s.built);
            return fault != nullptr ? load_end::refused : load_end::loaded;
        }
        command_buffer word;
        id_word(c.typed_line, word);
        if (is_position_id_text(word)) {
            fault = take_position_id(s, word, c);
            if (fault == nullptr)
                return load_end::loaded;
        } else if (std::strlen(word) >= ID_LIKE_LENGTH && std::strpbrk(word, " \t") == nullptr) {
            fault = std::strlen(word) == POSITION_ID_LENGTH ? NOT_AN_ID : ID_LENGTH;
        } else {
            fault = take_point_line(s, c.typed_line, c);
        }
    }
}

// Replaces the position with one typed in, a line of point, White count and
// Black count at a time up to an empty line, or with a Position ID typed
// before any point line. The position in play stays until the load ends
// with one that can be played: an empty line before any point line cancels
// it, and a position built that can not be played is refused (its answer
// stays on the row) and the picture shows the position in play again.
command_result load_position(turn_context& c)
{
    load_state s;
    s.shown = c.game.position();
    std::memcpy(s.row_below, screen().cells[BLACK_MESSAGE_ROW], sizeof s.row_below);
    const char* fault = nullptr;
    const load_end end = read_load_lines(s, c, fault);
    if (end == load_end::refused)
        show_on_picture(s, c.game.position(), c);
    if (end == load_end::loaded)
        draw_anew(c, s.built);
    put_char(WHITE_MESSAGE_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    if (end == load_end::refused)
        put_text(WHITE_MESSAGE_ROW, 0, fault, ATTR_NOTICE);
    c.typed_line[0] = '\0';
    if (end != load_end::loaded)
        return command_result::ask_again;
    c.loaded = s.built;
    return command_result::loaded;
}

// Shows two chosen faces, read from the text after the word and one more
// character; a number the text does not give draws nothing.
command_result force_roll(turn_context& c)
{
    constexpr std::size_t NUMBERS_FROM = 10;
    int values[2] = {0, 0};
    if (std::strlen(c.typed_line) > NUMBERS_FROM)
        scan_integers(c.typed_line + NUMBERS_FROM, values, 2);
    draw_die(c.dice, 1, values[0]);
    draw_die(c.dice, 0, values[1]);
    return command_result::ask_again;
}

// Shows the Position ID and the Match ID of the position for the side to
// move (with the dice of the turn, or none before the roll) on the row under
// the board.
void show_position_ids(const turn_context& c, bool with_dice)
{
    const table_state& g = c.game.state();
    match_key key;
    key.cube_value = g.cube_value;
    key.cube_owner = g.cube_owner;
    key.on_roll = key.to_act = g.on_roll;
    key.die1 = with_dice ? g.die1 : 0;
    key.die2 = with_dice ? g.die2 : 0;
    key.white_score = g.score[code_of(WHITE)];
    key.black_score = g.score[code_of(BLACK)];
    key.match_length = g.match_length;
    key.crawford = g.crawford;
    char line[SCREEN_COLS];
    std::snprintf(line, sizeof line, "Position ID: %s  Match ID: %s", position_id(g.points, g.on_roll).c_str(),
                  match_id(key).c_str());
    put_char(ID_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(ID_ROW, 0, line, ATTR_TEXT);
}

command_result show_ids(turn_context& c)
{
    show_position_ids(c, false);
    return command_result::ask_again;
}

command_result dump(turn_context& c)
{
    dump_counters(c.game.position());
    return command_result::ask_again;
}

command_result cube_hint(turn_context& c)
{
    show_cube_hint(c.game.state());
    return command_result::ask_again;
}

command_result toggle_tutor(turn_context& c)
{
    c.tutor_on = !c.tutor_on;
    clear_shown_rows();
    put_text(SHOWN_FIRST_ROW, 0,
             c.tutor_on ? "Tutor on: a move or cube decision that gives away 0.060 or more is questioned."
                      : "Tutor off.",
             ATTR_TEXT);
    return command_result::ask_again;
}

command_result roll_prompt_help(turn_context& c)
{
    show_help(prompt_kind::roll, c.turn());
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
    {"double", match::whole, offer},
    {"dbl", match::whole, offer},
    {"d", match::whole, offer},
    {"debug", match::whole, cycle_debug},
    {"load", match::whole, load_position},
    {"forceroll", match::prefix, force_roll},
    {"dump", match::whole, dump},
    {"id", match::whole, show_ids},
    {"help", match::whole, roll_prompt_help},
    {"?", match::whole, roll_prompt_help},
    {"hint", match::whole, cube_hint},
    {"tutor", match::whole, toggle_tutor},
    {"undo", match::whole, take_back_asked},
    {"back", match::whole, take_back_asked},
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
    show_help(prompt_kind::move, c.turn());
    return command_result::ask_again;
}

command_result move_prompt_hint(turn_context& c)
{
    show_move_hint(c.game.state());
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
    {"tutor", match::whole, toggle_tutor},
    {"undo", match::whole, take_back_asked},
    {"back", match::whole, take_back_asked},
};

}  // namespace

move_prompt_result do_move_prompt_command(turn_context& c)
{
    command_buffer word;
    std::snprintf(word, sizeof word, "%s", c.typed_line);
    ascii_lower_in_place(word);
    for (const command_entry& entry : move_prompt_commands) {
        if (matches(entry, word)) {
            const command_result result = entry.handler(c);
            if (result == command_result::quit)
                return move_prompt_result::quit;
            return result == command_result::take_back ? move_prompt_result::take_back : move_prompt_result::done;
        }
    }
    return move_prompt_result::a_move;
}

command_result do_command(turn_context& c)
{
    ascii_lower_in_place(c.typed_line);
    for (const command_entry& entry : commands)
        if (matches(entry, c.typed_line))
            return entry.handler(c);
    checker_move steps;
    const bool a_move = read_move_quietly(c.turn(), c.typed_line, steps);
    put_char(WHITE_MESSAGE_ROW, 0, CLEAR_TO_END, ATTR_TEXT);
    put_text(WHITE_MESSAGE_ROW, 0,
             a_move ? "Roll first: press Enter, then type your move." : "I didn't understand that! Type ? for help.",
             ATTR_TEXT);
    return command_result::not_understood;
}
