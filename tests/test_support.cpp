/*
 * Gives tests a known starting point and readable results. The board and the screen are shared
 * globals, so a test calls fresh_console before it sets anything up, then reads the screen back as
 * text or single cells. Other helpers build and mirror boards, and replay a copy of the random
 * stream to foretell dice without touching the caller's state.
 */
#include "test_support.h"

#include <sstream>

#include "engine/random.h"
#include "player/book.h"

board_array board{};

void fresh_console(const char* input, bool line_editor)
{
    use_scripted_input(input, line_editor);
    reset_screen();
    for (auto& p : board)
        p = point_counts{0, 0, 0};
}

std::string case_name(std::size_t index, const std::string& text)
{
    // The number comes first, so two texts that reduce to the same letters still give different
    // names.
    std::string name = std::to_string(index);
    for (char c : text)
        name += ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) ? c : '_';
    return name;
}

std::string row_text(int row, int from, int length)
{
    std::string text;
    for (int c = from; c < from + length && c < SCREEN_COLS; ++c)
        text += static_cast<char>(screen().cells[row][c].ch);
    return text;
}

std::string row_trimmed(int row)
{
    std::string text = row_text(row);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

int cell_char(int row, int col) { return screen().cells[row][col].ch; }
int cell_attr(int row, int col) { return screen().cells[row][col].attr; }

board_array make_board(std::initializer_list<point_setup> points)
{
    board_array b{};
    for (const auto& p : points) {
        b[p.point].white = p.white;
        b[p.point].black = p.black;
    }
    return b;
}

board_array mirror(const board_array& b)
{
    board_array m{};
    // Index 0 pairs with 25, so the two bars change places along with the points.
    for (int i = 0; i < 26; ++i) {
        m[i].white = b[25 - i].black;
        m[i].black = b[25 - i].white;
        m[i].hits = b[25 - i].hits;
    }
    return m;
}

std::string mirrored_move(const std::string& text)
{
    std::istringstream in(text);
    std::string group;
    std::ostringstream out;
    const char* separator = "";
    while (in >> group) {
        const std::size_t slash = group.find('/');
        // Only the number before the first slash is a point: "24/6/5" becomes "1/6/5". A group
        // that starts with a letter, such as "b/3", makes std::stoi throw.
        out << separator << 25 - std::stoi(group.substr(0, slash)) << group.substr(slash);
        separator = " ";
    }
    return out.str();
}

board_array starting_board()
{
    return make_board({{1, 0, 2}, {6, 5, 0}, {8, 3, 0}, {12, 0, 5}, {13, 5, 0}, {17, 0, 3}, {19, 0, 5}, {24, 2, 0}});
}

// 26 flickering dice each (a die and a face orientation per draw), again
// while they are equal.
opening_roll predict_opening(std::uint32_t state)
{
    random_stream s{state};
    int d1 = 0, d2 = 0;
    do {
        for (int i = 0; i < 26; ++i) {
            d1 = s.die();
            // The value is dropped, but the draw must be made to keep the stream in step.
            s.mod(2);
        }
        for (int i = 0; i < 26; ++i) {
            d2 = s.die();
            s.mod(2);
        }
    } while (d1 == d2);
    return {d1, d2, d1 > d2 ? WHITE : BLACK};
}

std::uint32_t state_after_draws(std::uint32_t state, int draws)
{
    random_stream s{state};
    for (int k = 0; k < draws; ++k)
        s.number();
    return s.state;
}

int next_draw(std::uint32_t state)
{
    random_stream s{state};
    return s.number();
}

std::string opening_book_move(const opening_roll& opening)
{
    char text[80];
    write_book_move(opening.die1, opening.die2, opening.starter, text);
    return text;
}
