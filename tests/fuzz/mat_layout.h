// A reader of the plain-text match file (.mat) in the layout of GNU
// Backgammon's own export, which its import reads: for checking a record
// line by line. It knows nothing of how velk writes one.
//
//   ; [EventDate "2026.12.18"]
//   ; White and Black are both played by velk
//
//    0 point match
//
//    Game 1
//    White : 0                      Black : 0
//     1)                             65: 24/18 18/13
//     2) 31: 8/5 6/5                 Doubles => 2
//     3)  Takes                      42: 13/9 13/11
//         Wins 2 points
//
// The header: the date, who plays which side, the match length of money
// play, each followed by a blank line but the first. Then each game: its
// number, the points each side won before it ("Black" at column 32), and
// numbered lines ("%3d) "), White's column from column 5 and Black's from
// 33 (a left record as long as its column or longer pushes it on, past one
// blank); the left column is empty only on the first line, when Black
// opened. A roll is its dice, higher first, and its steps "from/to" in the
// mover's numbering (a hit marked '*'), each followed by a blank but the
// fourth; a cube action and a Wins start with a blank. The game ends with
// a Wins line in the winner's column and a blank line. A declined double
// carries the doubler's Wins: on the same line when White drops (with one
// blank after it), on the next when Black does. A game whose position was
// loaded ends instead with the comment "; Position ID <ID> loaded, the rest
// of this game is not recorded". The last game may be unfinished: it stops
// after any of its lines. Every game has at least one numbered line: GNU
// Backgammon counts no game without one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"

struct mat_step {
    int from;  // the mover's own numbering: 25 its bar
    int to;    // 0: borne off
    bool hit;
    bool operator==(const mat_step&) const = default;
};

enum class mat_kind { roll, doubles, takes, drops, wins, comment };

struct mat_record {
    mat_kind kind;
    colour_code side;  // the column: White's the left one; White for a comment
    int high = 0;      // a roll's dice
    int low = 0;
    std::vector<mat_step> steps{};
    int value = 0;     // the cube a double offers, the points a Wins gives
    std::string text{};  // a comment's Position ID
    bool operator==(const mat_record&) const = default;
};

enum class mat_end { unfinished, won, loaded };

struct mat_game {
    int number;
    std::int32_t white_before;
    std::int32_t black_before;
    std::vector<mat_record> records{};  // in reading order
    mat_end end;
    bool operator==(const mat_game&) const = default;
};

// Reads a match file a piece at a time: the header first, then whole games.
// A copy reads on from where the original stands.
class layout_reader {
public:
    // Reads `text`, whole lines, after what was read before. Returns what is
    // wrong and where, or "" with the games read added to `games`; the last
    // may be unfinished when `may_end_unfinished`.
    std::string read(std::string_view text, bool may_end_unfinished, std::vector<mat_game>& games);

private:
    // The lines of one read and the next to read.
    struct cursor {
        std::vector<std::string_view> lines;
        std::size_t at = 0;
    };
    std::string read_game(cursor& c, bool may_end_unfinished, mat_game& g);
    std::string read_turn_line(std::string_view line, int number, std::vector<mat_record>& out, bool& right_empty);

    bool header_read_ = false;
    int next_game_ = 1;
    bool totals_known_ = true;  // false after a game without a Wins line
    std::int32_t white_total_ = 0;
    std::int32_t black_total_ = 0;
};

namespace mat_layout_detail {

constexpr std::size_t LEFT = 5;         // after "%3d) "
constexpr std::size_t LEFT_WIDTH = 27;  // then one blank: the right column at 33

inline bool all_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number as %d writes it: no sign, no leading zero.
inline bool read_number(std::string_view s, std::size_t& pos, long& value)
{
    const std::size_t start = pos;
    value = 0;
    while (pos < s.size() && is_digit(s[pos]) && pos - start < 10)
        value = value * 10 + (s[pos++] - '0');
    return pos > start && !(s[start] == '0' && pos - start > 1);
}

inline bool read_word(std::string_view s, std::size_t& pos, std::string_view word)
{
    if (s.substr(pos, word.size()) != word)
        return false;
    pos += word.size();
    return true;
}

// The steps use the dice of the roll, each once: a checker borne off may
// use a larger die.
inline bool steps_fit_dice(const mat_record& r)
{
    std::vector<int> dice = r.high == r.low ? std::vector<int>(4, r.high) : std::vector<int>{r.low, r.high};
    if (r.steps.size() > dice.size())
        return false;
    for (const mat_step& s : r.steps) {
        if (s.from < 1 || s.from > 25 || s.to < 0 || s.to >= s.from || (s.hit && s.to == 0))
            return false;
        // The die of the distance, or for a checker borne off the smallest larger one.
        const int distance = s.from - s.to;
        std::size_t use = dice.size();
        for (std::size_t k = 0; k < dice.size(); ++k)
            if (dice[k] == distance)
                use = k;
        for (std::size_t k = 0; k < dice.size() && use == dice.size() && s.to == 0; ++k)
            if (dice[k] > distance)
                use = k;  // the dice are in ascending order
        if (use == dice.size())
            return false;
        dice.erase(dice.begin() + static_cast<std::ptrdiff_t>(use));
    }
    return true;
}

// One record of a column, from `pos`; `pos` ends after its text (a roll's
// text ends with the blank after its last step, but after a fourth).
inline std::string read_record(std::string_view s, std::size_t& pos, colour_code side, mat_record& r)
{
    r = mat_record{mat_kind::roll, side};
    if (pos < s.size() && is_digit(s[pos])) {
        if (pos + 4 > s.size() || s[pos] < '1' || s[pos] > '6' || s[pos + 1] < '1' || s[pos + 1] > '6' ||
            s[pos + 2] != ':' || s[pos + 3] != ' ')
            return "a roll that is not two dice, a colon and a blank";
        r.high = s[pos] - '0';
        r.low = s[pos + 1] - '0';
        if (r.high < r.low)
            return "a roll with the lower die first";
        pos += 4;
        while (pos < s.size() && is_digit(s[pos]) && r.steps.size() < 4) {
            long from = 0;
            long to = 0;
            if (!read_number(s, pos, from) || !read_word(s, pos, "/") || !read_number(s, pos, to))
                return "a step that is not from/to";
            const bool hit = pos < s.size() && s[pos] == '*';
            pos += hit ? 1 : 0;
            r.steps.push_back(mat_step{static_cast<int>(from), static_cast<int>(to), hit});
            if (r.steps.size() < 4 && !read_word(s, pos, " "))
                return "a step without the blank after it";
        }
        if (!steps_fit_dice(r))
            return "steps that the roll's dice do not make";
        return "";
    }
    long n = 0;
    if (read_word(s, pos, " Doubles => ")) {
        r.kind = mat_kind::doubles;
        if (!read_number(s, pos, n) || n < 2 || n > 64)
            return "a double to no cube value";
        r.value = static_cast<int>(n);
    } else if (read_word(s, pos, " Takes")) {
        r.kind = mat_kind::takes;
    } else if (read_word(s, pos, " Drops")) {
        r.kind = mat_kind::drops;
    } else if (read_word(s, pos, " Wins ")) {
        r.kind = mat_kind::wins;
        if (!read_number(s, pos, n) || n < 1 || !read_word(s, pos, n == 1 ? " point" : " points"))
            return "a Wins that is not \"Wins N point(s)\"";
        r.value = static_cast<int>(n);
    } else {
        return "a record that is neither a roll nor a cube action nor a Wins";
    }
    return "";
}

// The order of a game's records: it opens with a roll; a double is answered
// by the other side; a take or a drop answers one; a drop gives the doubler
// the cube's value before the double, and a Wins or a comment ends the game.
inline std::string check_order(const std::vector<mat_record>& records, bool ended)
{
    if (records.empty() || records[0].kind != mat_kind::roll)
        return "a game that does not open with a roll";
    int cube = 1;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const mat_record& r = records[k];
        const mat_record* before = k > 0 ? &records[k - 1] : nullptr;
        const bool last = k + 1 == records.size();
        const bool answers = before != nullptr && before->kind == mat_kind::doubles && before->side != r.side;
        switch (r.kind) {
        case mat_kind::roll:
            if (before != nullptr && before->kind == mat_kind::doubles)
                return "a double that is not answered";
            break;
        case mat_kind::doubles:
            if (r.value != 2 * cube)
                return "a double that does not double the cube";
            cube = r.value;
            break;
        case mat_kind::takes:
        case mat_kind::drops:
            if (!answers)
                return "a take or a drop that answers no double";
            break;
        case mat_kind::wins:
            if (before != nullptr && before->kind == mat_kind::doubles)
                return "a double that is not answered";
            if (before != nullptr && before->kind == mat_kind::drops &&
                (r.side == before->side || r.value != cube / 2))
                return "a drop that does not give the doubler the cube before the double";
            if (!last)
                return "records after a Wins";
            break;
        case mat_kind::comment:
            if (!last)
                return "records after the comment of a loaded position";
            break;
        }
        if (before != nullptr && before->kind == mat_kind::drops && r.kind != mat_kind::wins)
            return "a drop without the doubler's Wins";
    }
    if (ended && records.back().kind != mat_kind::wins && records.back().kind != mat_kind::comment)
        return "a game that ends without a Wins";
    return "";
}

}  // namespace mat_layout_detail

// A numbered line: the left column (empty only on the first line, when
// Black opened), the right column from column 33 (or past one blank after a
// longer left record), which is empty only on a game's last numbered line.
inline std::string layout_reader::read_turn_line(std::string_view line, int number, std::vector<mat_record>& out,
                                                 bool& right_empty)
{
    using namespace mat_layout_detail;
    std::size_t pos = line.find(") ");
    if (pos == std::string_view::npos || pos < 3)
        return "a line that is neither a turn, a Wins nor a comment";
    const std::string_view label = line.substr(0, pos);
    const std::size_t digits = label.find_first_not_of(' ');
    long read = 0;
    std::size_t p = digits == std::string_view::npos ? pos : digits;
    if (!read_number(label, p, read) || p != label.size() || (label.size() > 3 && digits != 0) || read != number)
        return "a turn line out of its numbered place";
    const std::size_t left = pos + 2;
    pos = left;
    mat_record r{mat_kind::roll, WHITE};
    std::size_t right = left + LEFT_WIDTH + 1;
    const bool left_empty = line.size() >= right && all_blank(line.substr(left, LEFT_WIDTH + 1));
    if (left_empty) {
        if (number != 1)
            return "an empty left column after the first turn line";
    } else {
        const std::string fault = read_record(line, pos, WHITE, r);
        if (!fault.empty())
            return fault;
        out.push_back(r);
        if (pos - left <= LEFT_WIDTH) {
            if (line.size() < right || !all_blank(line.substr(pos, right - pos)))
                return "a left column not filled out to column 33";
        } else {
            if (pos >= line.size() || line[pos] != ' ')
                return "a long left record without the blank after it";
            right = pos + 1;
        }
    }
    const bool white_dropped = !left_empty && r.kind == mat_kind::drops;
    right_empty = right == line.size();
    if (right_empty)
        return left_empty ? "a turn line with both columns empty"
               : white_dropped ? "White's drop without Black's Wins after it"
                               : "";
    pos = right;
    const std::string fault = read_record(line, pos, BLACK, r);
    if (!fault.empty())
        return fault;
    out.push_back(r);
    if (white_dropped != (r.kind == mat_kind::wins))
        return white_dropped ? "White's drop without Black's Wins after it" : "a Wins on a turn line";
    if (line.substr(pos) != (white_dropped ? " " : ""))
        return "more after the right column's record";
    return "";
}

inline std::string layout_reader::read_game(cursor& c, bool may_end_unfinished, mat_game& g)
{
    using namespace mat_layout_detail;
    const std::string number = " Game " + std::to_string(next_game_);
    if (c.lines[c.at] != number)
        return "not the line \"" + number + "\"";
    ++c.at;
    ++next_game_;
    // " White : 0" then blanks to column 32 and "Black : 0".
    if (c.at >= c.lines.size())
        return "a game without its players";
    const std::string_view players = c.lines[c.at++];
    std::size_t pos = 0;
    long white = 0;
    long black = 0;
    if (!read_word(players, pos, " White : ") || !read_number(players, pos, white) || pos > 32 ||
        !all_blank(players.substr(pos, 32 - pos)))
        return "not the players line \" White : N\" with Black's at column 32";
    pos = 32;
    if (!read_word(players, pos, "Black : ") || !read_number(players, pos, black) || pos != players.size())
        return "not the players line with \"Black : N\" at column 32";
    g = mat_game{next_game_ - 1, static_cast<std::int32_t>(white), static_cast<std::int32_t>(black), {},
                 mat_end::unfinished};
    if (totals_known_ && (white != white_total_ || black != black_total_))
        return "points before the game that are not the Wins lines' sum";
    int turn_lines = 0;
    bool right_was_empty = false;
    while (c.at < c.lines.size() && g.end == mat_end::unfinished) {
        const std::string_view line = c.lines[c.at++];
        const std::size_t indent = line.find_first_not_of(' ');
        if (line.empty()) {
            return "a blank line inside a game";
        } else if (line.substr(0, 14) == "; Position ID ") {
            const std::string_view id = line.substr(14, 14);
            constexpr std::string_view base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
            if (id.size() != 14 || id.find_first_not_of(base64) != std::string_view::npos ||
                line.substr(28) != " loaded, the rest of this game is not recorded")
                return "a comment that is not a loaded position's";
            g.records.push_back(mat_record{mat_kind::comment, WHITE, 0, 0, {}, 0, std::string(id)});
            g.end = mat_end::loaded;
        } else if (indent != std::string_view::npos && line.substr(indent, 5) == "Wins ") {
            if (indent != LEFT + 1 && indent != LEFT + LEFT_WIDTH + 2)
                return "a Wins line in neither column";
            pos = indent - 1;
            mat_record r{mat_kind::wins, WHITE};
            const std::string fault = read_record(line, pos, indent == LEFT + 1 ? WHITE : BLACK, r);
            if (!fault.empty())
                return fault;
            if (pos != line.size())
                return "more after a Wins";
            g.records.push_back(r);
            g.end = mat_end::won;
        } else {
            if (right_was_empty)
                return "a turn line after one with an empty right column";
            const std::string fault = read_turn_line(line, ++turn_lines, g.records, right_was_empty);
            if (!fault.empty())
                return fault;
            if (!g.records.empty() && g.records.back().kind == mat_kind::wins)
                g.end = mat_end::won;
        }
    }
    if (turn_lines == 0)
        return "a game with no turn line";
    if (g.end == mat_end::won && (c.at >= c.lines.size() || !c.lines[c.at++].empty()))
        return "a Wins without the blank line after it";
    if (g.end == mat_end::unfinished && !may_end_unfinished)
        return "a game that does not end";
    const std::string fault = check_order(g.records, g.end != mat_end::unfinished);
    if (!fault.empty())
        return fault;
    totals_known_ = g.end == mat_end::won;
    if (totals_known_) {
        const mat_record& wins = g.records.back();
        white_total_ = static_cast<std::int32_t>(white) + (wins.side == WHITE ? wins.value : 0);
        black_total_ = static_cast<std::int32_t>(black) + (wins.side == BLACK ? wins.value : 0);
    }
    return "";
}

inline std::string layout_reader::read(std::string_view text, bool may_end_unfinished, std::vector<mat_game>& games)
{
    if (!text.empty() && text.back() != '\n')
        return "a last line without its newline";
    cursor c;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        c.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    c.at = 0;
    if (!header_read_) {
        using mat_layout_detail::is_digit;
        const std::string_view date = c.lines.empty() ? "" : c.lines[0];
        bool date_ok = date.size() == 26 && date.substr(0, 14) == "; [EventDate \"" && date.substr(24) == "\"]";
        for (std::size_t k = 14; k < 24 && date_ok; ++k)
            date_ok = k == 18 || k == 21 ? date[k] == '.' : is_digit(date[k]);
        if (c.lines.size() < 5 || !date_ok)
            return "not the header's date line";
        if (c.lines[1] != "; White is the human player, Black is velk" &&
            c.lines[1] != "; Black is the human player, White is velk" &&
            c.lines[1] != "; White and Black are both played by velk")
            return "not the header's line of who plays which side";
        if (!c.lines[2].empty() || c.lines[3] != " 0 point match" || !c.lines[4].empty())
            return "not the header's match length of money play between blank lines";
        c.at = 5;
        header_read_ = true;
    }
    while (c.at < c.lines.size()) {
        const std::size_t first = c.at;
        mat_game g{};
        const std::string fault = read_game(c, may_end_unfinished, g);
        if (!fault.empty())
            return fault + " (line " + std::to_string(c.at - first) + " of game " + std::to_string(next_game_ - 1) +
                   ": \"" + std::string(c.lines[c.at > 0 ? c.at - 1 : 0]) + "\")";
        games.push_back(g);
        if (g.end == mat_end::unfinished && c.at < c.lines.size())
            return "an unfinished game before another";
    }
    return "";
}
