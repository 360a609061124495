// Reading a match file back into games of actions, and replaying each game
// on a table through its apply, the moves read by the same reader as a
// typed move: no second board and no second rule.
#include "game/record_reader.h"

#include <algorithm>
#include <cstdio>

#include "engine/game_codes.h"
#include "game/game.h"
#include "player/move_walk.h"
#include "screen/escaped.h"
#include "ui/notation.h"

namespace {

using action_kind_read = recorded_action::kind;

// A record that starts left of this column stands in White's (the left)
// column; the right column starts at 33, a long left record may run past it.
constexpr int RIGHT_COLUMN_FROM = 30;
constexpr int MAX_NUMBER_DIGITS = 6;  // no count in a match file comes near a million
constexpr int OFF = 0;
constexpr int BAR = 25;

// The text is a view into the caller's buffer, valid only while that buffer lives. The column is
// the token's zero-based offset in its whole line, and read_records tells White's records from
// Black's by it.
struct token {
    std::string_view text;
    int column = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_word(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lower(x) == lower(y);
           });
}

bool starts_with_word(std::string_view text, std::string_view word)
{
    return text.size() >= word.size() && same_word(text.substr(0, word.size()), word);
}

// A whole token of digits as a number; false for anything else or one too long.
bool number_of(std::string_view text, int& value)
{
    // The length check keeps the sum below at 999999 or less, so it can not overflow an int. A
    // sign is refused, leading zeros pass ("007" is 7), and `value` is left as it was on a
    // refusal.
    if (text.empty() || text.size() > MAX_NUMBER_DIGITS || !std::all_of(text.begin(), text.end(), is_digit))
        return false;
    value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return true;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // A carriage return is cut from the end, so that an empty line in a file with CRLF line ends
    // still counts as empty in read_line.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Reading starts at `from`, but columns are still counted from the start of `line`. Passing a
// shortened view instead would shift every record to the left and could turn Black's into White's.
std::vector<token> tokens_of(std::string_view line, std::size_t from)
{
    std::vector<token> tokens;
    std::size_t i = from;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        tokens.push_back(token{line.substr(start, i - start), static_cast<int>(start)});
    }
    return tokens;
}

bool refuse(record_refusal& why, int line, std::string reason)
{
    why.line = line;
    why.reason = std::move(reason);
    return false;
}

// "52:": the dice of a roll, each 1 to 6.
bool roll_token(std::string_view t, int& die1, int& die2)
{
    if (t.size() != 3 || t[2] != ':' || t[0] < '1' || t[0] > '6' || t[1] < '1' || t[1] > '6')
        return false;
    die1 = t[0] - '0';
    die2 = t[1] - '0';
    return true;
}

// One point of a step: a number, "bar" or "off".
bool step_point(std::string_view t, int& point)
{
    if (same_word(t, "bar"))
        point = BAR;
    else if (same_word(t, "off"))
        point = OFF;
    else if (!number_of(t, point))
        return false;
    return true;
}

// "13/8", "13/8*", "25/20", "5/0": a step from a point to a lower one.
bool step_token(std::string_view t, recorded_action::step& s)
{
    // The hit mark is accepted and dropped: only the two points are kept, so "13/8*" and "13/8"
    // read alike.
    if (!t.empty() && t.back() == '*')
        t.remove_suffix(1);
    const std::size_t slash = t.find('/');
    if (slash == std::string_view::npos)
        return false;
    // With `from` at most 25 and above `to`, neither "8/8", "5/8" nor "off/3" passes, and `to` can
    // not be the bar. A refused token may leave `s` half filled, so it counts only when this
    // returns true.
    return step_point(t.substr(0, slash), s.from) && step_point(t.substr(slash + 1), s.to) && s.from <= BAR &&
           s.from > s.to;
}

bool word_is_number_word(std::string_view t) { return same_word(t, "point") || same_word(t, "points"); }

// The records of one line, from the tokens after the turn number.
bool read_records(const std::vector<token>& tokens, int line, std::vector<recorded_action>& out, record_refusal& why)
{
    // `k` is the next token not yet used. Each kind of record takes its own following tokens, so
    // that the loop comes round at the start of the next record, which may be the other column's.
    std::size_t k = 0;
    while (k < tokens.size()) {
        const token& t = tokens[k++];
        recorded_action a;
        a.line = line;
        a.side = t.column < RIGHT_COLUMN_FROM ? WHITE : BLACK;
        if (roll_token(t.text, a.die1, a.die2)) {
            a.what = action_kind_read::roll;
            recorded_action::step s;
            // Steps are taken until a token is not one. In "52: 13/8 24/22 41: 24/23" the first
            // roll gets two steps, and "41:", having no slash, ends it and opens the next record.
            while (k < tokens.size() && step_token(tokens[k].text, s)) {
                // Checked before the store, so a fifth step is refused instead of being written
                // past the steps a move can have.
                if (a.step_count == MAX_MOVE_STEPS)
                    return refuse(why, line, "a move of more than four steps");
                a.steps[static_cast<std::size_t>(a.step_count++)] = s;
                ++k;
            }
        } else if (same_word(t.text, "Doubles")) {
            a.what = action_kind_read::double_offer;
            // The arrow and the number must be tokens of their own, so two more are needed before
            // either is looked at. The value is the cube after the double, which
            // replay::double_offer checks against the cube on the table.
            if (k + 1 >= tokens.size() || tokens[k].text != "=>" || !number_of(tokens[k + 1].text, a.value))
                return refuse(why, line, "a double without the cube's value (\"Doubles => 2\")");
            k += 2;
        } else if (same_word(t.text, "Takes")) {
            a.what = action_kind_read::take;
        } else if (same_word(t.text, "Drops")) {
            a.what = action_kind_read::drop;
        } else if (same_word(t.text, "Wins")) {
            a.what = action_kind_read::win;
            if (k >= tokens.size() || !number_of(tokens[k].text, a.value))
                return refuse(why, line, "a win without its points (\"Wins 1 point\")");
            ++k;
            // The word after the number may be missing; when it is there it must be used up here,
            // or the loop would refuse it as an unknown record.
            if (k < tokens.size() && word_is_number_word(tokens[k].text))
                ++k;
        } else if (starts_with_word(t.text, "beaver") || starts_with_word(t.text, "raccoon")) {
            return refuse(why, line, "a beaver or a raccoon: velk plays without them");
        } else {
            return refuse(why, line, "\"" + escaped(t.text) + "\" is no roll, move or cube action");
        }
        // Added only once the record is whole. Records read earlier on a refused line stay in
        // `out`, so the list is of use only when the reading succeeds.
        out.push_back(a);
    }
    return true;
}

// " 12) ...": the turn number's closing parenthesis, or npos.
std::size_t after_turn_number(std::string_view line)
{
    // The digits are skipped, not read: the turn number is never compared with anything. A line
    // with no number gives npos, and read_line then takes its records from column 0, as a "Wins"
    // line may need.
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    const std::size_t digits = i;
    while (i < line.size() && is_digit(line[i]))
        ++i;
    if (i == digits || i >= line.size() || line[i] != ')')
        return std::string_view::npos;
    return i + 1;
}

// " gnubg : 0                      root : 0": the points of the left player
// (White) and the right one (Black) before the game.
bool read_score_line(std::string_view line, recorded_game& g)
{
    // The two separators must be different ones. The left part is cut before the last, so in
    // "White : 0   Black : 0" its tokens are "0" and "Black"; only the first is read, which lets
    // the right player's name have several words.
    const std::size_t first = line.find(" : ");
    const std::size_t last = line.rfind(" : ");
    if (first == std::string_view::npos || last == first)
        return false;
    const std::vector<token> left = tokens_of(line.substr(0, last), first + 3);
    const std::vector<token> right = tokens_of(line, last + 3);
    int white = 0;
    int black = 0;
    if (left.empty() || right.size() != 1 || !number_of(left.front().text, white) ||
        !number_of(right.front().text, black))
        return false;
    // Stored only after both numbers were read, so a bad line leaves the game's score untouched.
    g.score[code_of(WHITE)] = white;
    g.score[code_of(BLACK)] = black;
    return true;
}

// A comment line: a variant is refused, velk's note of a loaded position
// marks the game.
bool read_comment(std::string_view line, int number, match_record& out, record_refusal& why)
{
    const std::size_t variation = line.find("[Variation \"");
    if (variation != std::string_view::npos) {
        // 12 is the length of the searched text up to and including its opening quote, so the name
        // starts right after it. Without a closing quote the rest of the line is taken as the
        // name.
        std::string_view name = line.substr(variation + 12);
        name = name.substr(0, name.find('"'));
        if (!same_word(name, "Standard"))
            return refuse(why, number, "a variant (" + escaped(name) + "): velk plays standard backgammon");
    }
    // Only the first such note in a game is kept, so the refusal in replay_game points at the line
    // where the game stopped following from its record. A note before the first game marks
    // nothing.
    if (line.find("Position ID") != std::string_view::npos && line.find("loaded") != std::string_view::npos &&
        !out.games.empty() && out.games.back().loaded_line == 0)
        out.games.back().loaded_line = number;
    return true;
}

// The state of the reading between lines.
struct reading {
    bool length_seen = false;
    bool score_expected = false;
};

// The order of the tests is the file's grammar: empty lines and comments may stand anywhere, then
// comes the length line, then for each game its "Game" line, its score line and its records.
// Moving the first two tests down would let a blank line be taken for a missing score.
bool read_line(std::string_view line, int number, reading& r, match_record& out, record_refusal& why)
{
    const std::string_view words = trimmed(line);
    if (words.empty())
        return true;
    if (words.front() == ';')
        return read_comment(words, number, out, why);
    const std::vector<token> tokens = tokens_of(line, 0);
    if (!r.length_seen) {
        if (tokens.size() != 3 || !number_of(tokens[0].text, out.match_length) || tokens[1].text != "point" ||
            tokens[2].text != "match")
            return refuse(why, 0, "not a match file (no \"N point match\" line before the games)");
        r.length_seen = true;
        return true;
    }
    // This flag is set only just after a game was added, so there is a last game to give the score
    // to.
    if (r.score_expected) {
        r.score_expected = false;
        if (!read_score_line(line, out.games.back()))
            return refuse(why, number, "the players' score line (\"White : 0   Black : 0\") is missing");
        return true;
    }
    if (tokens.size() == 2 && tokens[0].text == "Game") {
        recorded_game g;
        if (!number_of(tokens[1].text, g.number))
            return refuse(why, number, "a game without its number");
        g.line = number;
        // Added before its score is known, since the score line fills in the last game. When the
        // text ends between the two, read_match_record takes the game out again.
        out.games.push_back(g);
        r.score_expected = true;
        return true;
    }
    if (out.games.empty())
        return refuse(why, number, "a line before the first game");
    const std::size_t records_from = after_turn_number(line);
    // The whole line is passed with an offset, because the columns that tell the sides apart count
    // from its start.
    return read_records(tokens_of(line, records_from == std::string_view::npos ? 0 : records_from), number,
                        out.games.back().actions, why);
}

std::string points_text(int points) { return std::to_string(points) + (points == 1 ? " point" : " points"); }

std::string roll_name(const recorded_action& a) { return std::to_string(a.die1) + std::to_string(a.die2); }

// The move of a roll, read by the notation's reader: the record's steps
// ("from/to" in the mover's numbering) written in velk's notation
// ("start/die" in the board's), tried in every order and, where a checker
// is borne off, with each die that could take it off.
bool move_of_record(const table_state& s, const recorded_action& a, int required, checker_move& m)
{
    const colour_code side = s.on_roll;
    // next_permutation goes through every order only when it starts from the sorted one. Four
    // steps give at most 24 orders with 16 choices of dice each, 384 texts, and the first that
    // read_move accepts is the move.
    std::array<int, MAX_MOVE_STEPS> order{0, 1, 2, 3};
    const int n = a.step_count;
    do {
        for (int choice = 0; choice < (1 << n); ++choice) {
            std::string text;
            bool usable = true;
            for (int k = 0; k < n && usable; ++k) {
                const recorded_action::step st = a.steps[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
                // Bit k of `choice` picks the second die for the k-th step in the order being
                // tried; it matters only for a checker borne off.
                const bool other_die = ((choice >> k) & 1) != 0;
                // A step on the board fixes its die by its length: 13/8 is a 5. A checker borne
                // off does not, as a higher die may take it: for 5/0 with a roll of 64 the 6 will
                // do and the 4 will not.
                const int die = st.to > OFF ? st.from - st.to : other_die ? s.die2 : s.die1;
                // A step that stays on the board allows only a clear bit, so the same text is not
                // tried twice. A step longer than 6, such as 13/5 for two dice in one, fits no die
                // and is not split.
                usable = (st.to > OFF ? !other_die : die >= st.from) && die >= 1 && die <= 6;
                // The board is numbered White's way, so Black's points are turned round: its 13/8
                // becomes "12/5", and its bar, 25, becomes 0.
                const int start = side == WHITE ? st.from : BAR - st.from;
                text += std::to_string(start) + "/" + std::to_string(die) + " ";
            }
            if (usable && read_move(s.points, side, s.die1, s.die2, text.c_str(), required, m))
                return true;
        }
    } while (std::next_permutation(order.begin(), order.begin() + n));
    return false;
}

std::string move_name(const recorded_action& a)
{
    std::string text;
    for (int k = 0; k < a.step_count; ++k) {
        const recorded_action::step st = a.steps[static_cast<std::size_t>(k)];
        if (k > 0)
            text += ' ';
        text += std::to_string(st.from);
        text += '/';
        text += std::to_string(st.to);
    }
    return text;
}

// The replay of one game, action by action.
struct replay {
    // The table and the refusal are the caller's own, changed in place, and all three references
    // must outlive the replay.
    const recorded_game& game;
    table& t;
    record_refusal& why;
    int pending_roll_line = 0;  // a roll with no move, while a move was possible
    bool win_seen = false;

    const table_state& now() const { return t.state(); }

    bool roll(const recorded_action& a);
    bool double_offer(const recorded_action& a);
    bool answer(const recorded_action& a);
    bool win(const recorded_action& a);
    bool action(const recorded_action& a)
    {
        switch (a.what) {
        case action_kind_read::roll:
            return roll(a);
        case action_kind_read::double_offer:
            return double_offer(a);
        case action_kind_read::take:
        case action_kind_read::drop:
            return answer(a);
        case action_kind_read::win:
            return win(a);
        }
        return false;
    }
    bool finish(bool last);
};

bool replay::roll(const recorded_action& a)
{
    const colour_code side = a.side;
    // An empty history means that this is the opening roll. It belongs to the side whose column it
    // stands in, whichever of its dice is written first.
    if (t.history().empty()) {
        if (a.die1 == a.die2)
            return refuse(why, a.line, "an opening roll of " + roll_name(a) + ": the opening roll is never a double");
        const int high = std::max(a.die1, a.die2);
        const int low = std::min(a.die1, a.die2);
        // White's die goes first, Black's second, and the starter gets the higher one. Black
        // opening with "31:" is applied as White 1, Black 3.
        t.apply(table_action::opening(side == WHITE ? high : low, side == WHITE ? low : high, t.dice()));
    } else {
        if (side != now().on_roll)
            return refuse(why, a.line, std::string("a roll for ") + colour_name(side) + " on " +
                                           colour_name(now().on_roll) + "'s turn");
        // Dice still on the table mean a roll whose move was not played, and an offered double
        // must be answered first.
        if (now().die1 != 0 || now().double_offered)
            return refuse(why, a.line, "a roll before the last turn was finished");
        if (!can_enter(now().points, side)) {
            if (a.step_count > 0)
                return refuse(why, a.line, std::string(colour_name(side)) + " is shut out on the bar and can not move");
            // The dice in the record are not used for a side that can not enter: the turn goes in
            // as a roll of 0 and 0 and a move without steps, which makes "66:" the same as play's
            // own shut-out turn.
            t.apply(table_action::rolled(0, 0, t.dice()));
            t.apply(table_action::moved(checker_move{side, 0, {}}));
            return true;
        }
        t.apply(table_action::rolled(a.die1, a.die2, t.dice()));
    }
    // Counted after the roll was applied, as it reads the dice from the table. Zero means that the
    // roll can not be used, and then a record without steps is a complete turn.
    const int required = count_dice(now().points, side, now().die1, now().die2);
    if (a.step_count == 0 && required > 0) {
        // The roll stays applied without its move. From here win() turns it into a quit, finish()
        // takes it back at the end of the last game, and replay_game refuses any other action.
        pending_roll_line = a.line;  // a quit may follow; anything else is refused
        return true;
    }
    checker_move m{side, 0, {}};
    if (a.step_count > 0 && !move_of_record(now(), a, required, m))
        return refuse(why, a.line, std::string(colour_name(side)) + "'s move " + move_name(a) + " does not play " +
                                       roll_name(a) + " by velk's rules");
    t.apply(table_action::moved(m));
    return true;
}

bool replay::double_offer(const recorded_action& a)
{
    const table_state& s = now();
    if (t.history().empty() || s.die1 != 0 || s.double_offered)
        return refuse(why, a.line, "a double out of turn: a side doubles before its roll");
    if (a.side != s.on_roll)
        return refuse(why, a.line, std::string("a double by ") + colour_name(a.side) + " on " +
                                       colour_name(s.on_roll) + "'s turn");
    if (a.value > MAX_CUBE_VALUE)
        return refuse(why, a.line, "a cube of " + std::to_string(a.value) + ": velk's cube goes up to 64");
    // The record gives the new value: with the cube at 2, only "Doubles => 4" passes.
    if (a.value != 2 * s.cube_value)
        return refuse(why, a.line, "a double to " + std::to_string(a.value) + " with the cube at " +
                                       std::to_string(s.cube_value));
    if (s.crawford)
        return refuse(why, a.line, "a double in the Crawford game");
    if (!may_double(a.side, s.cube_owner, s.cube_value))
        return refuse(why, a.line, std::string(colour_name(a.side)) + " doubles without owning the cube");
    t.apply(table_action::of(action_kind::double_offer));
    return true;
}

bool replay::answer(const recorded_action& a)
{
    if (!now().double_offered)
        return refuse(why, a.line, "an answer with no double offered");
    // While a double waits, the side on roll is still the one that doubled, so the answer must
    // stand in the other column.
    if (a.side != opponent(now().on_roll))
        return refuse(why, a.line, std::string("an answer by ") + colour_name(a.side) + ", who doubled");
    t.apply(table_action::of(a.what == action_kind_read::take ? action_kind::take : action_kind::pass));
    return true;
}

bool replay::win(const recorded_action& a)
{
    const table_state& s = now();
    // A game that has already ended on the table needs no further action: the "Wins" line is only
    // compared with the table's winner and points. Otherwise the line stands for a quit, and the
    // checks below decide whether velk's quit could have given it.
    if (t.over()) {
        if (winner_of(s.result) != a.side || s.points_won != a.value)
            return refuse(why, a.line, std::string(colour_name(a.side)) + " wins " + points_text(a.value) +
                                           ", but by velk's rules " + colour_name(winner_of(s.result)) + " wins " +
                                           points_text(s.points_won));
        win_seen = true;
        return true;
    }
    if (s.double_offered)
        return refuse(why, a.line, "a win while a double waits for its answer");
    if (t.history().empty())
        return refuse(why, a.line, "a win before the opening roll");
    // With the cube at 2, a win of 4 is a gammon and one of 6 a backgammon; only a win of 2 goes
    // on to be a quit.
    if (a.value == 2 * s.cube_value || a.value == 3 * s.cube_value)
        return refuse(why, a.line,
                      std::string("a resignation of a ") + (a.value == 2 * s.cube_value ? "gammon" : "backgammon") +
                          ": velk's quit gives a single game");
    if (a.value != s.cube_value)
        return refuse(why, a.line, "a win of " + points_text(a.value) + " with the cube at " +
                                       std::to_string(s.cube_value));
    if (opponent(a.side) != s.on_roll)
        return refuse(why, a.line, std::string("a resignation by ") + colour_name(opponent(a.side)) + " on " +
                                       colour_name(s.on_roll) + "'s turn: velk's quit is the side on roll's");
    // Cleared because the quit settles the waiting roll. Left set, it would make finish() refuse
    // the game or undo the quit.
    pending_roll_line = 0;
    t.apply(table_action::of(action_kind::quit));
    win_seen = true;
    return true;
}

// The end of the game's lines: an unfinished turn is left out of the last
// game; any other game must have ended.
bool replay::finish(bool last)
{
    // A double still waiting must be the game's last action, since every action but its answer is
    // refused after it; so the last line is its line.
    const int unfinished = pending_roll_line != 0   ? pending_roll_line
                           : now().double_offered ? game.actions.back().line
                                                  : 0;
    if (unfinished != 0 && !last)
        return refuse(why, unfinished, "a turn left unfinished before the next game");
    // One undo is enough: the roll without its move, or the double without its answer, was the
    // last action applied.
    if (unfinished != 0)
        t.undo();
    if (!t.over() && !last)
        return refuse(why, game.line,
                      "game " + std::to_string(game.number) + " does not end, and another game follows");
    return true;
}

std::string score_text(const std::int32_t score[2])
{
    return std::to_string(score[0]) + " : " + std::to_string(score[1]);
}

bool reached(const std::int32_t score[2], int needed) { return score[0] >= needed || score[1] >= needed; }

}  // namespace

bool read_match_record(std::string_view text, match_record& out, record_refusal& why)
{
    out = match_record{};
    reading r;
    int number = 0;
    // Lines count from 1. A newline at the very end starts no further line, and a last line
    // without one is still read.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!read_line(line, ++number, r, out, why))
            return false;
    }
    if (!r.length_seen)
        return refuse(why, 0, "not a match file (no \"N point match\" line)");
    if (r.score_expected) {
        out.cut_game_line = out.games.back().line;  // cut off after its first line: the game has not begun
        out.games.pop_back();
    }
    return true;
}

bool replay_game(const recorded_game& game, const match_state& match, bool last, table& out, record_refusal& why)
{
    if (game.loaded_line != 0)
        return refuse(why, game.loaded_line,
                      "game " + std::to_string(game.number) +
                          " goes on from a position typed in with load, so it can not be replayed");
    table_state start;
    start.points = starting_position();
    start.score[0] = game.score[0];
    start.score[1] = game.score[1];
    start.match_length = match.length;
    start.crawford = match.crawford;
    start.post_crawford = match.post_crawford;
    out = table(start);
    replay r{game, out, why};
    for (const recorded_action& a : game.actions) {
        // After the game has ended on the table its "Wins" line may still come, once; `win_seen`
        // stops a second one.
        if (r.win_seen || (out.over() && a.what != action_kind_read::win))
            return refuse(why, a.line, "an action after the end of the game");
        // Looked at before the action is applied, and reported at the roll's own line, where the
        // move is missing.
        if (r.pending_roll_line != 0 && a.what != action_kind_read::win)
            return refuse(why, r.pending_roll_line, "a roll with no move, where a move was possible");
        if (!r.action(a))
            return false;
    }
    return r.finish(last);
}

bool replay_record(std::string_view text, replayed_record& out, record_refusal& why)
{
    out = replayed_record{};
    if (!read_match_record(text, out.record, why))
        return false;
    const int length = out.record.match_length;
    const std::vector<recorded_game>& games = out.record.games;
    out.next.length = length;
    for (std::size_t k = 0; k < games.size(); ++k) {
        const recorded_game& g = games[k];
        if (k > 0) {
            // This reference points into `out.games` and is used only inside this block; the
            // emplace_back below may move the tables and leave it dangling.
            const table_state& before = out.games.back().state();
            if (length > 0 && reached(before.score, length))
                return refuse(why, g.line, "a game after the end of the match");
            // The table's score already holds the points of the game just won: after 0 : 0 and a
            // White win of 2, the next game must open at 2 : 0.
            if (g.score[0] != before.score[0] || g.score[1] != before.score[1])
                return refuse(why, g.line, "the score " + score_text(g.score) + " does not follow from the game before (" +
                                               score_text(before.score) + ")");
        }
        if (k == 0) {
            // A record may open at any score: the Crawford game is the one
            // that starts with a side one point short for the first time.
            out.next.score[0] = g.score[0];
            out.next.score[1] = g.score[1];
            // In a match to 7, opening at 6 : 3 counts as the Crawford game; 5 : 3 and 7 : 3 do
            // not. Money play and a match to 1 have none.
            out.next.crawford = length > 1 && reached(g.score, length - 1) && !reached(g.score, length);
        }
        out.games.emplace_back();
        if (!replay_game(g, out.next, k + 1 == games.size(), out.games.back(), why))
            return false;
        const table_state& end = out.games.back().state();
        // An unfinished last game leaves `next` as the match stood when that game began; after a
        // finished one it is ready for the game to follow.
        if (out.games.back().over())
            out.next = after_game(out.next, winner_of(end.result), end.points_won);
    }
    return true;
}

std::string refusal_message(const std::string& path, const record_refusal& why)
{
    if (why.line == 0)
        return "velk: " + escaped(path) + ": " + why.reason;
    return "velk: " + escaped(path) + ", line " + std::to_string(why.line) + ": " + why.reason;
}
